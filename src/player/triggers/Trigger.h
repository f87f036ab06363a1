#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {
class Collider;
}

/// Base of trigger volumes that turn raw overlaps into enter and exit events; an exit is only
/// reported after `timeDelayExit` seconds of real time, so stepping out and back in is silent.
class Trigger : public engine::Behaviour {
public:
    /// Grace time (real seconds) before an exit is reported.
    float timeDelayExit = 0.4f;

    /// The collider on this object, switched to trigger mode at first use.
    engine::Collider* MainCollider();
    /// Enables or disables the collider.
    virtual void Active(bool value);

    void Awake() override;

protected:
    /// Runs `exit` after the grace time unless cancelled first; replaces any pending exit.
    void ScheduleExit(std::function<void()> exit);
    void CancelExit();
    bool HasPendingExit() const { return exitDelay.IsActive(); }

    engine::TweenHandle exitDelay;
    engine::Ref<engine::Collider> _mCollider;
};
