#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::array<glm::vec3, 8> BoxCollider::WorldCorners() const {
    glm::mat4 m = transform().LocalToWorldMatrix();
    glm::vec3 h = size * 0.5f;
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        out[i] = glm::vec3(m * glm::vec4(local, 1.0f));
    }
    return out;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    // A zero-thickness box is a valid floor: keep a sliver of volume for the solvers.
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(0.0005f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin lies inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z})));
    return box;
}

std::uint64_t BoxCollider::ShapeKey() const {
    return HashFloats({size.x, size.y, size.z, center.x, center.y, center.z});
}

} // namespace engine
