/*
 * Each frame sets the start rotation of new particles to the negated sum of the target's yaw and
 * the offset.
 */
#include "src/player/catch/ParticleRotation.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ParticleRotation::Awake() {
    if (!ps) ps.Reset(GetComponent<engine::ParticleSystem>());
}

void ParticleRotation::Update() {
    engine::ParticleSystem* p = ps.Get();
    engine::GameObject* t = target.Get();
    if (!p || !t) return;
    // The effect's start rotation is in degrees.
    const float angle = -(t->transform().EulerAngles().y + offset);
    // Both ends of the range get the same angle, leaving no random spread: yaw 90 with offset 10
    // gives -100.
    p->settings.startRotation = glm::vec2(angle, angle);
}
