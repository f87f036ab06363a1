#pragma once

#include "engine/core/Component.h"

/// The outboard motor: turning pushes it aside, and it swings back to its rest angle.
class BoatEngine : public engine::Behaviour {
public:
    float balanceAngle = 15.0f;
    float maxAngle = 30.0f;
    float minAngle = 0.0f;
    float rotateSpeed = 1.0f;
    float reduceSpeed = 1.0f;
    float angleInputStrength = 1.0f;
    float targetYAngle = 0.0f;
    /// Degrees.
    float yAngle = 0.0f;

    /// A turn of `angle` degrees pushes the motor, within its limits.
    void OnChangeAngle(float angle);
    /// One swing step of `dt` seconds (each physics step).
    void Swing(float dt);

    void FixedUpdate() override;
};
