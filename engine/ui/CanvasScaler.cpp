/*
 * Turns a screen size into one canvas scale by blending the width and height ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float match = matchWidthOrHeight;
    if (matchByAspect) match = screen.x / screen.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blending exponents gives a geometric mean: ratios 2 and 1 at match 0.5 give 2^0.5, about
    // 1.41, not 1.5.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

} // namespace engine
