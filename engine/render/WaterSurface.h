#pragma once

#include "engine/core/Color.h"
#include "engine/render/Drawable.h"

#include <glm/glm.hpp>

namespace engine {

/// An animated, translucent sea in its object's x/z plane: shallow water shows the ground
/// through a light tint, deep water turns opaque and dark; foam rings the shore.
class WaterSurface : public Drawable {
public:
    glm::vec2 size{50.0f, 50.0f};
    /// Grid cells along the longer side (the waves move the vertices).
    int cells = 48;
    Color shallowColor{0.35f, 0.9f, 0.85f, 0.45f};
    Color deepColor{0.05f, 0.35f, 0.62f, 0.92f};
    /// Water depth at which the deep colour is reached.
    float depthRange = 3.0f;
    float waveHeight = 0.12f;
    float waveLength = 5.0f;
    float waveSpeed = 1.0f;
    float foamWidth = 0.35f;

    Bounds WorldBounds() const override;
    void Collect(RenderCollector& out) const override;
};

} // namespace engine
