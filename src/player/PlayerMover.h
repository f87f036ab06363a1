#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/data/VehicleData.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {
class CharacterController;
}

/// Walks and swims the player: input sets a horizontal velocity, gravity always pulls, and an
/// arc (dive or jump) carries the body forward until it lands.
class PlayerMover : public engine::Behaviour {
public:
    static constexpr float kBaseSpeed = 10.0f;
    /// On foot, each speed-upgrade level adds this much (a vehicle has its own table).
    static constexpr float kSpeedPerLevel = 1.0f;

    /// The turning body; the mover's own object when unset.
    engine::Ref<engine::GameObject> mainBody;
    float rotationSpeed = 10.0f;
    float gravityScale = 9.81f;
    engine::Ref<engine::CharacterController> characterController;
    glm::quat targetRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    std::optional<VehicleData> currentVehicle;
    glm::vec3 moveVelocity{0.0f};
    /// Vertical speed, positive up.
    float fallVelocity = 0.0f;
    /// Forward speed during an arc.
    float jumpForce = 0.0f;
    int upgradeLevel = 0;
    bool isJumping = false;
    bool CanMove = false;
    bool IsCatchingFish = false;
    bool IsMoving = false;
    float bonusSpeed = 0.0f;

    /// Speed while a catch is in progress, from the game's tuning.
    static float CatchMoveSpeed();

    /// x to the right, y forward; ignored during an arc.
    void OnChangeMovementInput(glm::vec2 input);
    void Jump(float force, float fallVelocity);
    void EndJump() { isJumping = false; }
    void ResetFallSpeed() { fallVelocity = 0.0f; }
    /// Null rides nothing.
    void SetVehicle(const VehicleData* vehicle);
    void SetUpgradeLevel(int level) { upgradeLevel = level; }
    void UpdateBonusSpeed(float delta) { bonusSpeed += delta; }
    /// Keeps the body facing where it faces now.
    void StopRotation();
    /// A degenerate rotation is ignored.
    void SetTargetRotation(const glm::quat& rotation);
    float CurrentSpeed() const;

    void Awake() override;
    void Update() override;

private:
    engine::Transform& Body() const;
};
