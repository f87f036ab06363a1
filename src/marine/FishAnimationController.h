#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

enum class AnimalAnimationState { Swim = 0, QuickSwim = 1, Catched = 2 };

/// Drives a fish model's animator through "State", "ChangeState", "Jump" and "HasEscape".
class FishAnimationController : public engine::Behaviour {
public:
    /// Found on this object or below when unset.
    engine::Ref<engine::Animator> animator;
    bool hasEscape = false;

    void ChangeAnim(AnimalAnimationState state);
    void Slide();
    void SetHasEscape(bool value);
    void KeepStateOnDisable(bool value);
    AnimalAnimationState State() const { return state_; }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Animator* Anim();

    AnimalAnimationState state_ = AnimalAnimationState::Swim;
    int stateHash_ = 0, changeStateHash_ = 0, jumpHash_ = 0, hasEscapeHash_ = 0;
};
