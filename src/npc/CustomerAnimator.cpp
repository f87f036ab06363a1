/*
 * Drives a customer model's animator through integer parameters and triggers, and keeps track of
 * whether a watch is still playing. Watch() picks a clip and sets a deadline; the watch ends when
 * the event registered in Awake fires or when IsWatching() is asked after the deadline. Nothing
 * here polls, so an expired watch is noticed only on that call.
 */
#include "src/npc/CustomerAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/core/AnimationEventTrigger.h"

#include <string>

namespace {
const int kState = engine::Animator::StringToHash("State");
const int kCarryType = engine::Animator::StringToHash("CarryType");
const int kChangeState = engine::Animator::StringToHash("ChangeState");
const int kWatch = engine::Animator::StringToHash("Watch");
const int kWatchType = engine::Animator::StringToHash("WatchType");
} // namespace

void CustomerAnimator::Awake() {
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    auto* trigger = GetComponent<BrivoExtension::Animation::AnimationEventTrigger>();
    if (!trigger) trigger = gameObject().AddComponent<BrivoExtension::Animation::AnimationEventTrigger>();
    events_.Reset(trigger);
    // The handler captures this, so OnDestroy must take it off again; watchedId_ stays -1 until
    // here, which marks that nothing was registered.
    watchedId_ = trigger->RegisterEvent(kWatchedEvent, [this] { isWatching_ = false; });
}

void CustomerAnimator::OnDestroy() {
    if (auto* t = events_.Get(); t && watchedId_ >= 0) t->UnregisterEvent(kWatchedEvent, watchedId_);
}

bool CustomerAnimator::IsWatching() {
    if (isWatching_ && engine::Time::GameTime() >= watchEndsAt_) {
        engine::Log::Warningf("{}: no \"Watched\" after {:.1f} s; the watch ends", gameObject().Path(), watchTimeout_);
        isWatching_ = false;
    }
    return isWatching_;
}

void CustomerAnimator::ChangeAnimation(CustomerAnimState state) {
    const int s = static_cast<int>(state);
    // currentState starts at 0, the value of Idle, so Idle on a fresh model fires no trigger.
    if (s == currentState) return;
    currentState = s;
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger(kState, s);
        a->SetTrigger(kChangeState);
    }
}

void CustomerAnimator::ChangeCarryingState(CarryingState carrying) {
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger(kCarryType, static_cast<int>(carrying));
        a->SetTrigger(kChangeState);
    }
}

float CustomerAnimator::ClipSeconds(int watchType) const {
    const engine::Animator* a = animator.Get();
    const engine::AnimatorController* c = a ? a->Controller() : nullptr;
    if (!c) return kDefaultWatchSeconds;
    // Type 1 looks for the clip "Watch1"; 4 s long at speed 2 it gives 2 s, and a speed of 0 or
    // less counts as 1.
    const std::string name = "Watch" + std::to_string(watchType);
    for (const auto& clip : c->clips)
        if (clip.name == name) return clip.duration / (clip.speed > 0.0f ? clip.speed : 1.0f);
    return kDefaultWatchSeconds;
}

void CustomerAnimator::Watch() {
    const int type = engine::Random::Range(0, 2);
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger(kWatchType, type);
        a->SetTrigger(kWatch);
    }
    isWatching_ = true;
    // A 2 s clip gives a 3 s timeout; with no clip found it is 3 + 1 = 4 s.
    watchTimeout_ = ClipSeconds(type) + kWatchGrace;
    watchEndsAt_ = engine::Time::GameTime() + watchTimeout_;
}

void CustomerAnimator::SetMoveSpeed(float percent) {
    if (engine::Animator* a = animator.Get(); a && a->HasParameter("Speed")) a->SetFloat("Speed", percent);
}
