#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

enum class PetAnimationState { Locomotion = 0, Swim = 1 };

/// On each pet model: tells its animation controller whether the pet walks or swims and how
/// fast, the speed eased toward the latest target.
class PetAnimator : public engine::Behaviour {
public:
    int idleTypeCount = 0;
    float lerpSpeed = 10.0f;
    /// The model's animation controller; the one on this object when unset.
    engine::Ref<engine::Animator> animator;

    PetAnimationState CurrentState() const { return currentState; }
    float CurrentSpeed() const { return speed; }

    /// Sets "State" and fires "ChangeState" only on a real change.
    void ChangeState(PetAnimationState state);
    void SetSpeed(float value) { targetSpeed = value; }

    void Awake() override;
    void Update() override;

private:
    engine::Animator* Controller();

    PetAnimationState currentState = PetAnimationState::Locomotion;
    float targetSpeed = 0.0f;
    float speed = 0.0f;
};
