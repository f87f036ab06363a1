/*
 * Takes a buyer through one trip between leaving the pool and returning to it. ResetStates arms a
 * start time, Update enters BuyingState once it has passed, the states call GetFish and GoHome,
 * and Recyle ends the trip. The flags started_ and goingHome_ keep the start and the departure
 * from happening twice in a trip.
 */
#include "src/npc/BuyerBot.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/marine/Fish.h"
#include "src/npc/BuyerStates.h"
#include "src/npc/CustomerManager.h"

void BuyerBot::Init() {
    CustomerBot::Init();
    stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<BuyerBot>>(this);
}

void BuyerBot::ResetStates() {
    goingHome_ = false;
    started_ = false;
    TargetTank.Reset();
    TargetCashierDesk.Reset();
    CustomerBot::ResetStates();
    // The agent was just switched on: the target is where the buyer now stands.
    targetMove = transform().Position();
    // Must follow the new targetMove, since the progress distance is measured to it.
    ResetProgress();
    startAt_ = engine::Time::GameTime() + kStartDelay;
}

void BuyerBot::ResetModel() {
    // The old body goes with its hand-held tank: its fish back to the pool first.
    if (ShoppingTank* t = shoppingTank.Get()) t->Clear();
    CustomerBot::ResetModel();
    // Looked up again because the tank belongs to the body; without a body the Ref is empty and
    // GetFish recycles the fish it is given.
    shoppingTank.Reset(currentModel ? currentModel->GetComponentInChildren<ShoppingTank>(true) : nullptr);
    if (ShoppingTank* t = shoppingTank.Get()) t->gameObject().SetActive(false);
}

void BuyerBot::GetFish(Fish* fish) {
    if (!fish) return;
    if (CustomerAnimator* a = Animation()) a->ChangeCarryingState(CarryingState::Fish);
    ShoppingTank* t = shoppingTank.Get();
    if (!t) {
        engine::Log::Warningf("{}: no shopping tank in its body; the fish goes back", gameObject().Path());
        fish->Recyle();
        return;
    }
    t->gameObject().SetActive(true);
    t->GetFish(fish);
}

engine::Transform& BuyerBot::CashPosition() {
    return cashPosition ? cashPosition->transform() : transform();
}

void BuyerBot::GoHome() {
    if (goingHome_ || !IsAvailable()) return;
    // Set before the state change, because GoHomeState::Enter may recycle the buyer at once.
    goingHome_ = true;
    // Keeps Update from starting the shopping of a buyer sent home during its start delay.
    started_ = true;
    stateMachine->ChangeState<GoHomeState>();
}

void BuyerBot::Update() {
    if (IsAvailable() && !started_ && engine::Time::GameTime() >= startAt_) {
        started_ = true;
        stateMachine->ChangeState<BuyingState>();
    }
    CustomerBot::Update();
}

void BuyerBot::OnStuck() {
    const glm::vec3 at = transform().Position();
    engine::Log::Warningf(
        "{}: made no progress for {:.0f} s at ({:.1f}, {:.1f}) toward ({:.1f}, {:.1f}) in {}; sent home",
        gameObject().Path(), stuckSeconds, at.x, at.z, targetMove.x, targetMove.z,
        stateMachine ? stateMachine->CurrentStateName : std::string());
    // This path skips GoHomeState, which otherwise raises OnGoHome; a buyer already on its way
    // home has raised it.
    if (!goingHome_) {
        goingHome_ = true;
        OnGoHome(*this);
    }
    Recyle();
}

void BuyerBot::Recyle() {
    if (!IsAvailable()) return;
    if (BotMover* m = GetMover()) {
        m->StopMove();
        m->Active(false);
    }
    // Emptied and hidden before the base class takes the buyer back, so the next trip starts
    // without a fish.
    if (ShoppingTank* t = shoppingTank.Get()) {
        t->Clear();
        t->gameObject().SetActive(false);
    }
    if (CustomerAnimator* a = Animation()) a->ChangeCarryingState(CarryingState::None);
    CustomerBot::Recyle();
}
