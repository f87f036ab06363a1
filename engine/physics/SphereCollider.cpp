/*
 * Builds a Bullet sphere sized by the object's scale, and hashes radius and center, but not the
 * scale, into the shape key.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // Scale (1, -3, 2) gives s = 3, so radius 0.5 becomes 1.5.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    float r = std::abs(radius) * s;
    if (r <= 0.0f) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

std::uint64_t SphereCollider::ShapeKey() const {
    return HashFloats({radius, center.x, center.y, center.z});
}

} // namespace engine
