/*
 * Implements the builders that need no value type; a delayed call is a tween with nothing to
 * animate, whose completion callback does the work.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    Tween t{*r, r->Create(seconds, glm::vec4(0.0f), nullptr, nullptr)};
    return t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(fn));
}

int Tween::KillTarget(const Object* target, bool complete) {
    TweenRunner* r = TweenRunner::Current();
    return r ? r->KillTarget(target, complete) : 0;
}

void Tween::KillAll(bool complete) {
    // Must come before the kill, while the listeners' tweens are still alive to be finished.
    OnBeforeKillAll();
    if (TweenRunner* r = TweenRunner::Current()) r->KillAll(complete);
}

} // namespace engine
