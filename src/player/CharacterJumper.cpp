/*
 * Moves a character along a jump arc by driving its controller directly. Jump sets the starting
 * speeds and turns the controller on, Update moves it while it is on, and the caller must end the
 * arc with StopJump, since landing is not detected here.
 */
#include "src/player/CharacterJumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

void CharacterJumper::Awake() {
    if (!characterController) characterController.Reset(GetComponent<engine::CharacterController>());
    // Navigation moves the character otherwise; the controller would fight it.
    if (auto* cc = characterController.Get()) cc->SetEnabled(false);
}

void CharacterJumper::Jump(float force, float fall) {
    jumpForce = force;
    fallVelocity = fall;
    if (auto* cc = characterController.Get()) cc->SetEnabled(true);
    isJumping_ = true;
}

void CharacterJumper::StopJump() {
    isJumping_ = false;
    if (auto* cc = characterController.Get()) cc->SetEnabled(false);
}

void CharacterJumper::Update() {
    engine::CharacterController* cc = characterController.Get();
    if (!cc || !cc->IsActiveAndEnabled()) return;
    const float dt = engine::Time::DeltaTime();
    moveVelocity = transform().Forward() * jumpForce;
    // The fall value starts as upward speed: from 12, gravity of 9.81 brings it to zero after
    // about 1.2 seconds, then it turns downward.
    fallVelocity -= gravityScale * dt;
    cc->Move(glm::vec3(moveVelocity.x, fallVelocity, moveVelocity.z) * dt);
}
