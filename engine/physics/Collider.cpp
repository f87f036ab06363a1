/*
 * Ties a collider's life cycle to the physics world: enabling adds it, while disabling or
 * destruction takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <atomic>
#include <bit>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextSerial{1};

} // namespace

Collider::Collider() : serial_(g_nextSerial.fetch_add(1)) {}

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

bool Collider::GetWorldAabb(glm::vec3& min, glm::vec3& max) const {
    // A degenerate shape leaves an enabled collider with a world but no object, so both are
    // tested.
    if (!world_ || !object_) return false;
    btVector3 a, b;
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), a, b);
    min = {a.x(), a.y(), a.z()};
    max = {b.x(), b.y(), b.z()};
    return true;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    // Looked up through the object because `world_` is already null once the collider has been
    // disabled.
    if (World* w = gameObject().GetWorld())
        if (auto* pw = w->GetSystem<PhysicsWorld>()) pw->OnColliderDestroyed(*this);
}

std::uint64_t Collider::HashFloats(std::initializer_list<float> values, std::uint64_t seed) {
    // FNV-1a style fold over bit patterns: order matters, and 0.0 differs from -0.0.
    std::uint64_t h = seed ^ 0xcbf29ce484222325ull;
    for (float v : values) {
        h ^= std::bit_cast<std::uint32_t>(v);
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace engine
