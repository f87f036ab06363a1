#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class CharacterController;
}
class BoatEngine;

/// Sails the boat: the joystick sets a heading and a throttle, the hull rolls into turns on a
/// damped spring, and the boat slows while it turns (standing still facing the wrong way).
class ShipMover : public engine::Behaviour {
public:
    /// The part that turns toward the heading.
    engine::Ref<engine::GameObject> graphic;
    /// The hull that rolls.
    engine::Ref<engine::GameObject> boat;
    /// Foam behind the boat, stretched with the speed; optional.
    engine::Ref<engine::GameObject> wake;
    float baseMovementSpeed = 0.0f;
    /// Found among the children when unset.
    engine::Ref<BoatEngine> engine;
    /// Found on this object when unset.
    engine::Ref<engine::CharacterController> character;
    float rotationSpeed = 0.0f;
    float speedUpdateStrength = 0.0f;
    float INNER_FORCE_POWER = 1.0f;
    float INNER_FORCE_REDUCE = 0.7f;
    float Z_ANGLE_INPUT_STRENGTH = 0.0007f;
    float OUTER_FORCE_CLAMP = 0.2f;
    glm::quat targetRotation = DefaultHeading();
    float movementSpeedInput = 0.0f;
    float movementSpeed = 0.0f;
    float outerForce = 0.0f;
    float zAngle = 0.0f;
    float maxOuter = 0.0f;
    bool IsCatchingFish = false;
    bool IsActive = false;

    static glm::quat DefaultHeading();

    float speed() const;
    void OnChangeMovementInput(glm::vec2 input);
    void SetRotation(const glm::vec3& euler, float time);
    /// Rolls the hull and pushes the motor by a turn of `turn` degrees.
    void ChangeZAngle(float turn);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Transform& Graphic() const;
    void Roll(float dt);
    void Move(float dt);
    void Sail(engine::CharacterController& c, const glm::vec3& motion);
    bool TryMove(engine::CharacterController& c, const glm::vec3& motion);

    engine::TweenHandle rotateTween_;
    float waterline_ = 0.0f;
};
