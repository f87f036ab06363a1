/*
 * Turns state changes and jumps into animator parameters, using hashes computed once in Awake. The
 * animator is looked up on first need, and calls made without one change only the stored values.
 */
#include "src/marine/FishAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void FishAnimationController::Awake() {
    stateHash_ = engine::Animator::StringToHash("State");
    changeStateHash_ = engine::Animator::StringToHash("ChangeState");
    jumpHash_ = engine::Animator::StringToHash("Jump");
    hasEscapeHash_ = engine::Animator::StringToHash("HasEscape");
}

engine::Animator* FishAnimationController::Anim() {
    if (!animator) animator.Reset(GetComponentInChildren<engine::Animator>(true));
    return animator.Get();
}

void FishAnimationController::OnEnable() {
    // SetHasEscape only stores the flag; it reaches the animator here, when the component is next
    // enabled.
    if (engine::Animator* a = Anim(); a && a->HasParameter("HasEscape")) a->SetBool(hasEscapeHash_, hasEscape);
}

void FishAnimationController::ChangeAnim(AnimalAnimationState state) {
    state_ = state;
    if (engine::Animator* a = Anim(); a && a->Controller()) {
        // The number goes in before the trigger, so the transition the trigger starts already
        // finds the new state.
        a->SetInteger(stateHash_, static_cast<int>(state));
        a->SetTrigger(changeStateHash_);
    }
}

void FishAnimationController::Slide() {
    if (engine::Animator* a = Anim(); a && a->Controller()) a->SetTrigger(jumpHash_);
}

void FishAnimationController::SetHasEscape(bool value) {
    hasEscape = value;
}

void FishAnimationController::KeepStateOnDisable(bool value) {
    if (engine::Animator* a = Anim()) a->keepStateOnDisable = value;
}
