/*
 * Applies its preset once at start, writing the parameters before it plays the state; without an
 * animator or controller it does nothing.
 */
#include "src/art/AnimatorPreset.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void AnimatorPreset::Start() {
    auto* animator = GetComponentInChildren<engine::Animator>(true);
    if (!animator || !animator->Controller()) return;
    // Zero is written too; only a negative speed keeps the controller's value.
    if (speed >= 0.0f && animator->HasParameter("Speed")) animator->SetFloat("Speed", speed);
    if (animator->HasParameter("IsCatching")) animator->SetBool("IsCatching", catching);
    if (!state.empty()) animator->Play(state, normalizedTime);
}

} // namespace game
