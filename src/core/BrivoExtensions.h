#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

/// Small utility functions of the framework.
class BrivoExtensions {
public:
    /// The product name in lower case with every space replaced by "_".
    static std::string ProductNameSimplified();
    /// Sum of squared lengths of the segments of a 2D point list.
    static float GetTotalSquareMagnitude(const std::vector<glm::vec2>& points);
    /// Frame rate follows the display's refresh rate.
    static void SetMobileFPS();
    /// The target frame rate the platform loop reads (0 = the loop's own default).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};
