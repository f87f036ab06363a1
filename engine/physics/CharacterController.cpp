#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct CharacterController::Pass {
    PhysicsWorld& world;
    const btConvexShape& shape;
    float skin;
    /// Lowest normal.y of a walkable surface.
    float minWalkY;
    /// Highest contact a step may climb onto.
    float stepTopY;
    unsigned flags = None;
};

namespace {

struct SweepResult {
    glm::vec3 end{0.0f};
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 1.0f;
    bool hit = false;
};

} // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    return CapsuleCollider::MakeCapsule(1, std::abs(radius) * std::max(s.x, s.z), std::abs(height) * s.y);
}

std::uint64_t CharacterController::ShapeKey() const {
    return HashFloats({radius, height, center.x, center.y, center.z});
}

void CharacterController::OnDisable() {
    flags_ = None;
    velocity_ = glm::vec3(0.0f);
    Collider::OnDisable();
}

// Goes from `from` by `motion` up to the first blocking contact and keeps `skin` off it.
static SweepResult SweepBy(CharacterController& self, PhysicsWorld& world, const btConvexShape& shape, float skin,
                           const glm::vec3& from, const glm::vec3& motion) {
    SweepResult r;
    SweepHit hit;
    if (glm::length(motion) < 1e-6f || !world.Sweep(shape, from, from + motion, self, hit)) {
        r.end = from + motion;
        return r;
    }
    r.hit = true;
    r.fraction = hit.fraction;
    r.normal = hit.normal;
    r.point = hit.point;
    r.end = from + motion * hit.fraction + hit.normal * skin;
    return r;
}

glm::vec3 CharacterController::SweepTo(Pass& pass, const glm::vec3& from, const glm::vec3& motion, glm::vec3* normal) {
    SweepResult r = SweepBy(*this, pass.world, pass.shape, pass.skin, from, motion);
    if (normal) *normal = r.normal;
    return r.end;
}

glm::vec3 CharacterController::Slide(Pass& pass, glm::vec3 p, glm::vec3 motion) {
    glm::vec3 remaining = motion;
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
        SweepResult r = SweepBy(*this, pass.world, pass.shape, pass.skin, p, remaining);
        p = r.end;
        if (!r.hit) break;
        glm::vec3 left = remaining * (1.0f - r.fraction);
        glm::vec3 n = r.normal;
        glm::vec3 face;
        // An edge above the step height is a wall even where its rounded contact looks walkable.
        bool highEdge = n.y >= pass.minWalkY && r.point.y > pass.stepTopY &&
                        (!FaceAt(pass, r.point, p, face) || glm::dot(face, n) < 0.98f);
        if (n.y < pass.minWalkY || highEdge) {
            pass.flags |= Sides;
            // Too steep to walk: it acts as an upright wall, so sliding never lifts.
            n.y = 0.0f;
            float len = glm::length(n);
            if (len < 1e-4f) break;
            n /= len;
        }
        left -= n * glm::dot(left, n);
        if (glm::dot(left, motion) <= 1e-7f) break;
        remaining = left;
    }
    return p;
}

// A capsule touching an edge gets a tilted contact normal; what counts is the face beyond the
// edge, probed with a small sphere a little past the contact, away from the capsule's axis.
bool CharacterController::FaceAt(Pass& pass, const glm::vec3& contact, const glm::vec3& capsuleCenter,
                                 glm::vec3& normal) {
    glm::vec3 outward(contact.x - capsuleCenter.x, 0.0f, contact.z - capsuleCenter.z);
    float len = glm::length(outward);
    if (len > 1e-5f) outward *= 0.02f / len;
    btSphereShape probe(0.005f);
    glm::vec3 from = contact + outward + glm::vec3(0.0f, 0.05f, 0.0f);
    SweepHit hit;
    if (!pass.world.Sweep(probe, from, from - glm::vec3(0.0f, 0.1f, 0.0f), *this, hit)) return false;
    normal = hit.normal;
    return true;
}

bool CharacterController::WalkableUnder(Pass& pass, const glm::vec3& contact, const glm::vec3& capsuleCenter) {
    glm::vec3 n;
    return FaceAt(pass, contact, capsuleCenter, n) && n.y >= pass.minWalkY;
}

bool CharacterController::TryMove(Pass& pass, glm::vec3& p, const glm::vec3& motion, float step) {
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float up = std::max(motion.y, 0.0f);
    float down = std::max(-motion.y, 0.0f);

    float lifted = 0.0f;
    if (up + step > 0.0f) {
        SweepResult r = SweepBy(*this, pass.world, pass.shape, pass.skin, p, {0.0f, up + step, 0.0f});
        if (r.hit && up > 0.0f) pass.flags |= Above;
        lifted = r.end.y - p.y;
        p = r.end;
    }
    float stepLifted = std::clamp(lifted - up, 0.0f, step);

    if (glm::length(horizontal) > 0.0f) p = Slide(pass, p, horizontal);

    float drop = stepLifted + down;
    if (drop <= 0.0f) return true;
    // Probe one skin further: ground within the skin counts as standing on it.
    float probe = drop + pass.skin;
    SweepResult r = SweepBy(*this, pass.world, pass.shape, pass.skin, p, {0.0f, -probe, 0.0f});
    if (!r.hit) {
        p.y -= drop;
        return true;
    }
    // A step never lands on anything higher than the step offset.
    if (step > 0.0f && r.point.y > pass.stepTopY) return false;
    p = r.fraction * probe > drop ? p - glm::vec3(0.0f, drop, 0.0f) : r.end;
    if (r.normal.y >= pass.minWalkY || WalkableUnder(pass, r.point, p)) {
        pass.flags |= Below;
        return true;
    }
    // Landing from a step on ground too steep to stand on: the step did not happen.
    if (step > 0.0f) return false;
    if (r.normal.y > 0.0f) pass.flags |= Below;
    pass.flags |= Sides;
    // Slide the rest of the fall down the slope.
    glm::vec3 left(0.0f, -std::max(0.0f, drop - r.fraction * probe), 0.0f);
    left -= r.normal * glm::dot(left, r.normal);
    p = SweepTo(pass, p, left, nullptr);
    return true;
}

unsigned CharacterController::Move(const glm::vec3& motion) {
    velocity_ = glm::vec3(0.0f);
    if (!IsActiveAndEnabled() || !InPhysicsWorld()) return None;
    PhysicsWorld& world = PhysicsWorld::Of(GetWorld());
    world.SyncIfStale();
    // The transform may have been written since the last sync (a teleport): start from it.
    world.Refresh(*this);
    auto* shape = static_cast<const btConvexShape*>(Shape());
    if (!shape) return None;
    if (glm::length(motion) < minMoveDistance) return flags_;

    Transform& t = transform();
    glm::vec3 offset = t.Rotation() * (center * t.LossyScale());
    glm::vec3 start = t.Position() + offset;
    float skin = std::clamp(skinWidth, 0.001f, std::max(0.001f, std::abs(radius) * 0.5f));
    float minWalkY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    bool walking = IsGrounded() && (motion.x != 0.0f || motion.z != 0.0f) && motion.y <= 0.0f;

    float bottom = start.y - std::max(std::abs(height) * t.LossyScale().y * 0.5f, std::abs(radius));
    Pass pass{world, *shape, skin, minWalkY, bottom + std::max(stepOffset, 0.0f) + skin};
    glm::vec3 p = start;
    if (!TryMove(pass, p, motion, walking ? std::max(stepOffset, 0.0f) : 0.0f)) {
        pass.flags = None;
        pass.stepTopY = bottom + skin;
        p = start;
        TryMove(pass, p, motion, 0.0f);
    }
    flags_ = pass.flags;
    t.SetPosition(p - offset);
    world.Refresh(*this);
    float dt = Time::DeltaTime();
    if (dt > 0.0f) velocity_ = (p - start) / dt;
    return flags_;
}

} // namespace engine
