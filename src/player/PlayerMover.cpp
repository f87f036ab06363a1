/*
 * Turns input and arcs into motion for each frame. OnChangeMovementInput stores a scaled velocity
 * and a facing, Jump replaces the fall speed and locks input out until EndJump, and Update turns
 * the body, applies gravity and moves the controller. The velocity persists between inputs, so a
 * stop needs a zero input.
 */
#include "src/player/PlayerMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "src/game/GameManager.h"
#include <algorithm>
#include <cmath>

namespace {

bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

void PlayerMover::Awake() {
    if (!characterController) characterController.Reset(GetComponent<engine::CharacterController>());
}

engine::Transform& PlayerMover::Body() const {
    engine::GameObject* b = mainBody.Get();
    return b ? b->transform() : transform();
}

float PlayerMover::CatchMoveSpeed() {
    static const AquariumConfigs defaults;
    const GameManager* game = GameManager::Ins();
    return (game ? game->Configs() : defaults).CatchMoveSpeed;
}

float PlayerMover::CurrentSpeed() const {
    if (IsCatchingFish) return CatchMoveSpeed();
    // On foot at level 3 this is 10 + 3 = 13 plus the bonus; a vehicle's table replaces the whole
    // sum except the bonus.
    if (!currentVehicle) return kBaseSpeed + kSpeedPerLevel * float(upgradeLevel) + bonusSpeed;
    return currentVehicle->SpeedBooster.GetBoostValue(upgradeLevel) + bonusSpeed;
}

void PlayerMover::OnChangeMovementInput(glm::vec2 input) {
    if (isJumping) return;
    moveVelocity = {input.x, 0.0f, input.y};
    // The facing changes only while there is input, so letting go keeps the last direction. Input
    // (1, 0) gives a yaw of 90 degrees, (0, 1) gives 0.
    IsMoving = glm::length(input) > 0.01f;
    if (IsMoving) {
        const float yaw = glm::degrees(std::atan2(moveVelocity.x, moveVelocity.z));
        targetRotation = engine::Transform::EulerToQuat({0.0f, yaw, 0.0f});
    }
    moveVelocity *= CurrentSpeed();
}

void PlayerMover::Jump(float force, float fall) {
    jumpForce = force;
    fallVelocity = fall;
    isJumping = true;
}

void PlayerMover::SetVehicle(const VehicleData* vehicle) {
    if (vehicle)
        currentVehicle = *vehicle;
    else
        currentVehicle.reset();
}

void PlayerMover::StopRotation() {
    targetRotation = Body().Rotation();
}

void PlayerMover::SetTargetRotation(const glm::quat& rotation) {
    const float len = glm::length(rotation);
    if (!Finite(rotation) || len < 1e-6f) return;
    targetRotation = rotation / len;
}

void PlayerMover::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = Body();
    // The clamp stops a long frame from turning past the target: 10 * 0.2 would be 2 and becomes
    // 1.
    const float t = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    const glm::quat turned = glm::slerp(body.Rotation(), targetRotation, t);
    if (Finite(turned) && glm::length(turned) > 1e-6f) body.SetRotation(glm::normalize(turned));

    if (!CanMove) return;
    if (isJumping) {
        // Flattened so that a tilted body does not add to the vertical speed, which fallVelocity
        // alone carries.
        glm::vec3 forward = body.Forward();
        forward.y = 0.0f;
        moveVelocity = (glm::length(forward) > 1e-6f ? glm::normalize(forward) : forward) * jumpForce;
    }
    fallVelocity -= gravityScale * dt;
    const glm::vec3 motion = glm::vec3(moveVelocity.x, fallVelocity, moveVelocity.z) * dt;
    if (engine::CharacterController* cc = characterController.Get()) {
        // A disabled controller holds the player still; the plain translate serves only when there
        // is no controller at all.
        if (cc->IsActiveAndEnabled()) cc->Move(motion);
    } else {
        transform().Translate(motion, true);
    }
}
