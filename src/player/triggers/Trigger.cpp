/*
 * Finds the collider on first use, so Active works even before Awake, and keeps one delayed exit
 * at a time: scheduling kills the pending one, which restarts the full delay.
 */
#include "src/player/triggers/Trigger.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

engine::Collider* Trigger::MainCollider() {
    if (!_mCollider) {
        _mCollider.Reset(GetComponent<engine::Collider>());
        if (_mCollider) _mCollider->isTrigger = true;
    }
    return _mCollider.Get();
}

void Trigger::Active(bool value) {
    if (engine::Collider* c = MainCollider()) c->SetEnabled(value);
}

void Trigger::Awake() {
    MainCollider();
}

void Trigger::ScheduleExit(std::function<void()> exit) {
    CancelExit();
    // The callback is copied, not moved, because it may still be called directly below.
    exitDelay = engine::Tween::DelayedCall(timeDelayExit, exit, true).SetTarget(this);
    // Without a tween runner nothing would ever report the exit: report it now.
    if (!exitDelay.IsActive()) exit();
}

void Trigger::CancelExit() {
    exitDelay.Kill();
}
