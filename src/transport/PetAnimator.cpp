/*
 * Passes the pet's walk or swim state and an eased speed to the model's animation controller;
 * SetSpeed only stores a target, which Update approaches.
 */
#include "src/transport/PetAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

void PetAnimator::Awake() {
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
}

engine::Animator* PetAnimator::Controller() {
    return animator.Get();
}

void PetAnimator::ChangeState(PetAnimationState state) {
    if (state == currentState) return;
    currentState = state;
    if (engine::Animator* a = Controller()) {
        a->SetInteger("State", static_cast<int>(state));
        a->SetTrigger("ChangeState");
    }
}

void PetAnimator::Update() {
    // A 0.02 s frame closes 20% of the gap; the clamp prevents overshoot on long frames.
    speed += (targetSpeed - speed) * std::clamp(lerpSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (engine::Animator* a = Controller()) a->SetFloat("Speed", speed);
}
