#pragma once

#include "engine/render/Drawable.h"

#include <glm/glm.hpp>

namespace engine {

/// A textured quad in the world, unlit and blended: facing the camera (billboard) or lying in
/// its object's x/y plane. Colour and texture come from the material.
class SpriteRenderer : public Drawable {
public:
    glm::vec2 size{1.0f, 1.0f};
    /// Point of the quad at the object's position, (0.5, 0.5) = centre.
    glm::vec2 pivot{0.5f, 0.5f};
    bool billboard = true;

    Bounds WorldBounds() const override;
    void Collect(RenderCollector& out) const override;
};

} // namespace engine
