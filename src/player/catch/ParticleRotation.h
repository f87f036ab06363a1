#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

/// Turns new particles against a target's heading, so flat effects keep facing the same way.
class ParticleRotation : public engine::Behaviour {
public:
    /// The effect on this object when unset.
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::GameObject> target;
    /// Degrees added to the target's yaw.
    float offset = 0.0f;

    void Awake() override;
    void Update() override;
};
