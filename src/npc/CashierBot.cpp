/*
 * Sends a cashier to its desk's slot and keeps it facing the right way there. After a delay in
 * unscaled time Update enters CashingState once; its logic tick turns the desk's cashier on and
 * orders the walk, its frame tick does the turning.
 */
#include "src/npc/CashierBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/aquarium/CashierDesk.h"
#include "src/data/GameAnalytics.h"
#include "src/npc/CustomerAnimator.h"
#include "src/progress/LockedFeature.h"

void CashierBot::GetNeccessaryComponents() {
    // Fills Mover, which Bot::RegisterEvents needs right after this in Awake.
    Bot::GetNeccessaryComponents();
    animator.Reset(GetComponentInChildren<CustomerAnimator>(true));
    locked.Reset(GetComponent<LockedFeature>());
    if (LockedFeature* l = locked.Get())
        onUnlock_ = l->OnUnlock.Subscribe([this] {
            if (GameAnalytics::Exists()) GameAnalytics::LogEvent("use_cashier", {{"name", gameObject().Name()}});
        });
}

void CashierBot::Init() {
    Bot::Init();
    stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<CashierBot>>(this);
    startAt_ = engine::Time::UnscaledTime() + kStartDelay;
}

void CashierBot::OnEnable() {
    // Counted from when it is live: a cashier hidden by its lock before the delay ran out
    // starts once it is shown, not never.
    if (!working_) startAt_ = engine::Time::UnscaledTime() + kStartDelay;
}

void CashierBot::Update() {
    if (!working_ && stateMachine && engine::Time::UnscaledTime() >= startAt_) {
        // Never cleared, so being hidden and shown again later does not restart the work.
        working_ = true;
        stateMachine->ChangeState<CashingState>();
    }
    Bot::Update();
}

void CashierBot::OnStartMove() {
    // BotMover raises its motion events every frame tick, so this call repeats while the cashier
    // walks.
    if (CustomerAnimator* a = animator.Get()) a->ChangeAnimation(CustomerAnimState::Run);
}

void CashierBot::OnStopMove() {
    if (CustomerAnimator* a = animator.Get()) a->ChangeAnimation(CustomerAnimState::Idle);
}

void CashierBot::OnStuck() {
    engine::Log::Warningf("{}: can't reach its desk; trying again", gameObject().Path());
    if (CashierDesk* d = Desk())
        if (engine::GameObject* slot = d->CashierSlot()) SetDestination(slot->transform().Position());
}

void CashingState::HandleLogic() {
    CashierDesk* desk = owner->Desk();
    if (!desk) return;
    desk->TurnOnCashier();
    engine::GameObject* slot = desk->CashierSlot();
    if (!slot) return;
    // Bot::Init sets the target to the cashier's own place, which counts as reached; without sent_
    // it would never set off.
    if (!sent_ || !owner->IsReachedTarget()) {
        // SetDestination stands first so that it is called each time; a later failure does not
        // clear sent_.
        sent_ = owner->SetDestination(slot->transform().Position()) || sent_;
    }
}

void CashingState::FrameUpdate() {
    CashierDesk* desk = owner->Desk();
    engine::GameObject* slot = desk ? desk->CashierSlot() : nullptr;
    // Rotate makes one partial step, a fifth of the blend at a frame time of 0.02 s, so it is
    // repeated every frame.
    if (slot && owner->IsReachedTarget()) owner->Rotate(slot->transform().Rotation());
}
