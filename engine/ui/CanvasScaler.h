#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// How canvas units map to screen pixels for the canvas on the same object.
class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    /// 0 matches the width, 1 the height, in between blends logarithmically.
    float matchWidthOrHeight = 0.0f;
    /// Picks the match from the aspect: height on screens wider than the reference, else width.
    bool matchByAspect = true;
    /// ConstantPixelSize only.
    float scaleFactor = 1.0f;

    /// Scale for a screen of `screen` pixels, before the readability setting.
    float ScaleFor(glm::vec2 screen) const;
};

} // namespace engine
