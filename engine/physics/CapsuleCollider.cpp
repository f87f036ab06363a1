/*
 * Converts the capsule fields and a world scale into a Bullet capsule, and hashes those fields so
 * that an edit leads to a rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeCapsule(int axis, float radius, float height) {
    if (radius <= 0.0f) return nullptr;
    // Bullet wants the length between the cap centres: radius 0.5 with height 2 gives 1, and
    // height 0.8 gives 0, a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 s = glm::abs(scale);
    float along = s[axis];
    // The larger cross-axis scale sets the radius, because a capsule's section stays round.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return MakeCapsule(axis, std::abs(radius) * across, std::abs(height) * along);
}

std::uint64_t CapsuleCollider::ShapeKey() const {
    return HashFloats({radius, height, float(direction), center.x, center.y, center.z});
}

} // namespace engine
