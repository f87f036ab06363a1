/*
 * Turning input shifts a clamped target angle; each physics step then draws that target back to
 * balanceAngle and eases the shown angle after it.
 */
#include "src/transport/BoatEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

void BoatEngine::OnChangeAngle(float angle) {
    targetYAngle = std::clamp(targetYAngle + angleInputStrength * angle, minAngle, maxAngle);
}

void BoatEngine::Swing(float dt) {
    targetYAngle += (balanceAngle - targetYAngle) * std::clamp(reduceSpeed * dt, 0.0f, 1.0f);
    // The factor is capped at 1 to prevent overshoot: speed 1 with dt 0.02 closes 2% of the gap.
    yAngle += (targetYAngle - yAngle) * std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
    glm::vec3 e = transform().LocalEulerAngles();
    e.y = yAngle;
    transform().SetLocalEulerAngles(e);
}

void BoatEngine::FixedUpdate() {
    Swing(engine::Time::FixedDeltaTime());
}
