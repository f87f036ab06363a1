#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <glm/glm.hpp>

namespace engine {
class CharacterController;
}

/// Carries a character (a worker bot) forward in an arc; its controller is on only meanwhile.
class CharacterJumper : public engine::Behaviour {
public:
    float gravityScale = 9.81f;
    engine::Ref<engine::CharacterController> characterController;
    glm::vec3 moveVelocity{0.0f};
    float fallVelocity = 0.0f;
    float jumpForce = 0.0f;

    bool IsJumping() const { return isJumping_; }
    void Jump(float force, float fallVelocity);
    void StopJump();

    void Awake() override;
    void Update() override;

private:
    bool isJumping_ = false;
};
