/*
 * Turns stick input into a heading and a throttle, then moves the boat toward them frame by frame.
 * OnChangeMovementInput stores the targets and pushes the roll; Update runs Roll, then Move while
 * active, then scales the wake. Move eases the speed, sails along the present heading and turns
 * the graphic last. With an enabled character controller the step goes through Sail and TryMove,
 * which hold the boat at the height recorded in Awake; otherwise the position is set directly.
 */
#include "src/transport/ShipMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TransformTween.h"
#include "src/player/PlayerMover.h"
#include "src/transport/BoatEngine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kInputDeadZone = 0.01f;
constexpr float kWakeMinScale = 0.05f;
constexpr float kMaxHeave = 0.01f;

// Heading of the rotated forward axis, measured from +z toward +x. atan2 gives -180 to 180 and
// negatives are shifted up, so -90 becomes 270.
float Yaw360(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}
} // namespace

glm::quat ShipMover::DefaultHeading() {
    return glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
}

void ShipMover::Awake() {
    if (!engine) engine.Reset(GetComponentInChildren<BoatEngine>(true));
    if (!character) character.Reset(GetComponent<engine::CharacterController>());
    // The height at this moment becomes the fixed water level for TryMove, so the boat must
    // already float at its proper height.
    waterline_ = transform().Position().y;
}

void ShipMover::OnDestroy() {
    rotateTween_.Kill();
}

engine::Transform& ShipMover::Graphic() const {
    engine::GameObject* g = graphic.Get();
    return g ? g->transform() : transform();
}

float ShipMover::speed() const {
    return IsCatchingFish ? PlayerMover::CatchMoveSpeed() : baseMovementSpeed;
}

void ShipMover::OnChangeMovementInput(glm::vec2 input) {
    if (!IsActive) return;
    if (std::abs(input.x) > kInputDeadZone || std::abs(input.y) > kInputDeadZone) {
        // With x as the first argument, stick up (0, 1) gives 0 degrees and stick right (1, 0)
        // gives 90, matching Yaw360.
        const float yaw = glm::degrees(std::atan2(input.x, input.y));
        targetRotation = engine::Transform::EulerToQuat({0.0f, yaw, 0.0f});
        // Both yaws lie in 0 to 360, so the raw difference can go the long way: from 350 to 10 it
        // is -340, which the wrap below turns into 20.
        float d = Yaw360(targetRotation) - Yaw360(Graphic().LocalRotation());
        // The shorter way round, so the hull leans into the turn it actually makes.
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        ChangeZAngle(-d);
    }
    // Outside the dead zone test on purpose of the release: a centred stick sets the throttle to
    // zero while the last heading stays.
    movementSpeedInput = glm::length(input);
}

void ShipMover::ChangeZAngle(float turn) {
    const float push = Z_ANGLE_INPUT_STRENGTH * turn * engine::Time::DeltaTime();
    maxOuter = std::max(maxOuter, push);
    outerForce = std::clamp(outerForce + push, -OUTER_FORCE_CLAMP, OUTER_FORCE_CLAMP);
    if (BoatEngine* e = engine.Get()) e->OnChangeAngle(turn);
}

void ShipMover::SetRotation(const glm::vec3& euler, float time) {
    rotateTween_.Kill();
    rotateTween_ = engine::TransformTween::LocalRotate(Graphic(), euler, time).SetTarget(&gameObject());
}

// One step of a damped spring in which `outerForce` acts as the roll velocity. With the default
// power, zAngle 10, no push and dt 0.02, p is 0.2: the angle drops to 9.8 and the push becomes
// -0.2 * 0.986, about -0.197.
void ShipMover::Roll(float dt) {
    const float p = zAngle * dt * INNER_FORCE_POWER;
    const float t = std::clamp(INNER_FORCE_REDUCE * dt, 0.0f, 1.0f);
    zAngle = zAngle + outerForce - p;
    // The damping works on the whole push: applied to the restoring part alone it would leave
    // the hull rocking for minutes.
    outerForce = (outerForce - p) * (1.0f - t);
    if (engine::GameObject* b = boat.Get()) {
        glm::vec3 e = b->transform().LocalEulerAngles();
        e.z = zAngle;
        b->transform().SetLocalEulerAngles(e);
    }
}

void ShipMover::Move(float dt) {
    // Closes a share of the gap per frame; the clamp at 1 keeps a long frame from overshooting the
    // throttle.
    movementSpeed += (movementSpeedInput - movementSpeed) * std::clamp(speedUpdateStrength * dt, 0.0f, 1.0f);
    engine::Transform& g = Graphic();
    const glm::quat current = g.LocalRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from taking acos out of its range.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(current), glm::normalize(targetRotation))));
    const float a = dot > 0.99999f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
    // The angle still to turn scales the step: full speed when aligned, half at 90 degrees, none
    // at 180.
    const glm::vec3 motion = g.Forward() * movementSpeed * speed() * (1.0f - a / 180.0f) * dt;
    if (engine::CharacterController* c = character.Get(); c && c->IsActiveAndEnabled())
        Sail(*c, motion);
    else
        transform().SetPosition(transform().Position() + motion);
    g.SetLocalRotation(glm::normalize(glm::slerp(current, targetRotation, std::clamp(rotationSpeed * dt, 0.0f, 1.0f))));
}

// Tries one step and reports whether the boat stayed level. A rise or drop beyond kMaxHeave
// restores the old position; a smaller one is snapped back to the waterline so that it cannot add
// up. A step cut short sideways still counts as a move.
bool ShipMover::TryMove(engine::CharacterController& c, const glm::vec3& motion) {
    const glm::vec3 before = transform().Position();
    c.Move(motion);
    const glm::vec3 after = transform().Position();
    // A boat floats at its waterline: a slide that lifts it onto a pier or a beach is no move.
    if (std::abs(after.y - waterline_) > kMaxHeave) {
        transform().SetPosition(before);
        return false;
    }
    transform().SetPosition({after.x, waterline_, after.z});
    return true;
}

void ShipMover::Sail(engine::CharacterController& c, const glm::vec3& motion) {
    if (TryMove(c, motion)) return;
    // Blocked by the shore: glance off it, as far as the angle allows.
    for (float angle : {45.0f, -45.0f, 80.0f, -80.0f}) {
        // The first direction that stays level wins, and the cosine shortens the step: about 0.71
        // of it at 45 degrees, 0.17 at 80. If all four fail, the boat stays where it was.
        const glm::vec3 along = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * motion;
        if (TryMove(c, along * std::cos(glm::radians(angle)))) return;
    }
}

void ShipMover::Update() {
    const float dt = engine::Time::DeltaTime();
    // Runs while inactive too, so a hull still rolling when the trip ends settles instead of
    // freezing at a tilt.
    Roll(dt);
    if (IsActive) Move(dt);
    if (engine::GameObject* w = wake.Get()) {
        const float s = IsActive ? movementSpeed : 0.0f;
        w->SetActive(s > kWakeMinScale);
        // The floor keeps the scale from reaching zero; at that length the wake is already hidden.
        w->transform().SetLocalScale({1.0f, 1.0f, std::max(kWakeMinScale, s)});
    }
}
