/*
 * Holds the process-wide target frame rate beside small string and geometry helpers. The rate is a
 * plain global that both setters overwrite, so the last call wins.
 */
#include "src/core/BrivoExtensions.h"

#include <algorithm>
#include <cctype>

namespace {
int g_targetFrameRate = 0;
const char* kProductName = "Aquarium";
} // namespace

std::string BrivoExtensions::ProductNameSimplified() {
    std::string s = kProductName;
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c == ' ' ? '_' : std::tolower(c); });
    return s;
}

float BrivoExtensions::GetTotalSquareMagnitude(const std::vector<glm::vec2>& points) {
    float total = 0.0f;
    // Starting at the second point makes an empty or one-point list give 0; (0,0), (3,4), (3,5)
    // give 25 + 1 = 26.
    for (std::size_t i = 1; i < points.size(); ++i) {
        glm::vec2 d = points[i] - points[i - 1];
        total += glm::dot(d, d);
    }
    return total;
}

// Desktop displays are paced by vsync; 60 stands in for the refresh rate.
void BrivoExtensions::SetMobileFPS() {
    g_targetFrameRate = 60;
}
int BrivoExtensions::TargetFrameRate() {
    return g_targetFrameRate;
}
void BrivoExtensions::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
}
