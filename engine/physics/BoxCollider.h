#pragma once

#include "engine/physics/Collider.h"

#include <array>

namespace engine {

/// An oriented box of `size` around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    /// The eight corners in world space from the current transform; corner i has +x when bit 0
    /// is set, +y for bit 1, +z for bit 2.
    std::array<glm::vec3, 8> WorldCorners() const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    std::uint64_t ShapeKey() const override;
};

} // namespace engine
