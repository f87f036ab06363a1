#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    std::uint64_t ShapeKey() const override;
};

} // namespace engine
