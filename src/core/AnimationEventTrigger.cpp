/*
 * Awake hooks PatchEvent to the Animator's events; without an Animator nothing is subscribed and
 * no clip event arrives here.
 */
#include "src/core/AnimationEventTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace BrivoExtension::Animation {

void AnimationEventTrigger::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        clipEvents_ = animator->OnAnimationEvent.Subscribe([this](const std::string& name) { PatchEvent(name); });
}

} // namespace BrivoExtension::Animation
