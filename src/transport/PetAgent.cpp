/*
 * Moves the pet in a straight line without a navigation mesh. SetDestination only stores the goal;
 * each Update turns the distance left into a wanted speed, ramps currentSpeed_ toward it, steps
 * and turns on the horizontal plane, and takes the height from a downward ray. Warp and OnDisable
 * drop the goal and the speed, so no old motion carries over.
 */
#include "src/transport/PetAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

bool PetAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) return false;
    destination_ = target;
    hasDestination_ = true;
    return true;
}

bool PetAgent::SamplePosition(const glm::vec3& point, float, glm::vec3& out) const {
    out = point;
    return true;
}

void PetAgent::Warp(const glm::vec3& position) {
    glm::vec3 p = position;
    // The given height is kept when the ray finds nothing.
    p.y = GroundHeight(p, p.y);
    transform().SetPosition(p);
    destination_ = p;
    hasDestination_ = false;
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

void PetAgent::OnDisable() {
    hasDestination_ = false;
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

float PetAgent::GroundHeight(const glm::vec3& p, float fallback) const {
    engine::RaycastHit hit;
    // Starting above the pet lets the ray find ground that rises ahead; by default it covers from
    // 3 above to 6 below.
    const glm::vec3 from = p + glm::vec3(0.0f, probeHeight, 0.0f);
    if (engine::PhysicsWorld::Of(GetWorld())
            .Raycast(from, {0.0f, -1.0f, 0.0f}, probeHeight + probeDepth, groundLayers, hit))
        return hit.point.y;
    return fallback;
}

void PetAgent::Update() {
    const float dt = engine::Time::DeltaTime();
    const glm::vec3 here = transform().Position();
    glm::vec2 to(0.0f);
    float remaining = 0.0f;
    if (hasDestination_) {
        to = glm::vec2(destination_.x - here.x, destination_.z - here.z);
        remaining = glm::length(to);
    }
    // Full speed until close, then in proportion to what is left, never faster than the
    // acceleration allows: a destination that moves every frame is followed smoothly.
    float wanted = 0.0f;
    // With the defaults and 0.5 left, (0.5 - 0.1) / 0.8 gives half of speed 4, so 2.
    if (remaining > stoppingDistance)
        wanted = easeIn ? speed * std::clamp((remaining - stoppingDistance) / std::max(slowRadius, 1e-3f), 0.0f, 1.0f)
                        : speed;
    const float change = acceleration * dt;
    // The limit holds for braking too: at 30 and a 0.02 s frame, speed changes by at most 0.6.
    currentSpeed_ = std::clamp(wanted, currentSpeed_ - change, currentSpeed_ + change);
    currentSpeed_ = std::max(0.0f, currentSpeed_);
    glm::vec3 next = here;
    if (currentSpeed_ > 0.0f && remaining > 1e-5f) {
        // Capped at the distance left, so a long frame cannot carry the pet past its goal.
        const float step = std::min(currentSpeed_ * dt, remaining);
        const glm::vec2 dir = to / remaining;
        next.x += dir.x * step;
        next.z += dir.y * step;
        // Yaw only, toward the motion.
        const glm::quat look = glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0, 1, 0));
        const glm::quat from = transform().Rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // keeps rounding from pushing acos out of range.
        const float angle = glm::degrees(2.0f * std::acos(std::min(std::fabs(glm::dot(from, look)), 1.0f)));
        // For a 90 degree turn in 0.02 s, 10.8 degrees are allowed, so t is 0.12.
        const float t = angle > 1e-3f ? std::min(1.0f, angularSpeed * dt / angle) : 1.0f;
        transform().SetRotation(glm::slerp(from, look, t));
    } else {
        currentSpeed_ = 0.0f;
    }
    // Over nothing, the pet takes its goal's height, or keeps its own without a goal.
    next.y = GroundHeight(next, hasDestination_ ? destination_.y : here.y);
    transform().SetPosition(next);
    velocity_ = dt > 0.0f ? glm::vec3(next.x - here.x, 0.0f, next.z - here.z) / dt : glm::vec3(0.0f);
}
