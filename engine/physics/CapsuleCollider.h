#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center`: `height` is the full length including both caps, along the
/// local axis `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    /// A Bullet capsule along `axis` with the given full height (clamped to at least 2 × radius).
    static std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float height);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    std::uint64_t ShapeKey() const override;
};

} // namespace engine
