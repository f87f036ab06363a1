#pragma once

#include "engine/event/Subscription.h"
#include "src/core/BaseState.h"
#include "src/npc/Bot.h"

class CashierDesk;
class CustomerAnimator;
class LockedFeature;

/// The hired cashier: a locked feature of its own that, once bought and shown, walks to its
/// desk's slot and takes the buyers' payments there.
class CashierBot : public Bot<CashierBot> {
public:
    /// Real seconds from the cashier first being live to it starting work.
    static constexpr float kStartDelay = 0.5f;

    engine::Ref<CashierDesk> WorkingDesk;
    engine::Ref<CustomerAnimator> animator;
    engine::Ref<LockedFeature> locked;

    CashierDesk* Desk() const { return WorkingDesk.Get(); }
    bool IsWorking() const { return working_; }

    void OnEnable() override;
    void Update() override;

protected:
    void GetNeccessaryComponents() override;
    void Init() override;
    void OnStartMove() override;
    void OnStopMove() override;
    /// Not pooled: it tries its slot again instead of leaving.
    void OnStuck() override;

private:
    engine::Subscription onUnlock_;
    double startAt_ = 0.0;
    bool working_ = false;
};

/// Walks to the desk's cashier slot and turns to its facing; the desk has a cashier from the
/// first logic tick on.
class CashingState : public BrivoExtension::Common::BaseState<CashierBot> {
public:
    void HandleLogic() override;
    void FrameUpdate() override;

private:
    bool sent_ = false;
};
