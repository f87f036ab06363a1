#include "src/npc/BuyerStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/FishTank.h"
#include "src/data/MarinerData.h"
#include "src/npc/BuyerBot.h"
#include "src/npc/CustomerManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {
// Directions tried around a tank before the buyer settles for none (walls, water).
constexpr int kStandDraws = 8;
} // namespace

void BuyingState::Enter() {
    currentOrderIndex = 0;
    waitingSince_ = -1.0;
    owner->TargetTank.Reset();
    GetNewTarget();
}

bool BuyingState::GetNewTarget() {
    CustomerManager* m = owner->GetManager();
    if (!m || owner->Orders.empty() || !owner->Orders[0].Product) return false;
    FishTank* tank = m->GetTank(owner->Orders[0].Product->ID);
    if (!tank) return false;
    const glm::vec3 forward = tank->transform().Rotation() * glm::vec3(0, 0, 1);
    for (int i = 0; i < kStandDraws; ++i) {
        const float degrees = float(engine::Random::Range(0, 360));
        const glm::vec3 dir = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * forward;
        if (!owner->Bot::SetDestination(tank->transform().Position() + dir * owner->tankStandRange)) continue;
        owner->TargetTank.Reset(tank);
        waitingSince_ = -1.0;
        return true;
    }
    return false;
}

void BuyingState::GiveUpTank() {
    CustomerManager* m = owner->GetManager();
    owner->TargetTank.Reset();
    waitingSince_ = -1.0;
    // Only tanks that can hand a fish out now: another empty one would just repeat the wait.
    if (m) {
        if (auto orders = m->NewOrders(true)) {
            owner->SetOrders(std::move(*orders));
            if (GetNewTarget()) return;
        }
    }
    owner->GoHome();
}

void BuyingState::FrameUpdate() {
    if (FishTank* tank = owner->GetTargetTank(); tank && owner->IsReachedTarget()) owner->LookTo(tank->gameObject());
}

void BuyingState::HandleLogic() {
    FishTank* tank = owner->GetTargetTank();
    // Gone, locked or broken on the way: this one will give no fish.
    if (tank && (!tank->IsUnlocked() || tank->IsBroken() || !tank->gameObject().ActiveInHierarchy())) {
        GiveUpTank();
        return;
    }
    if (!tank) {
        if (!GetNewTarget()) {
            if (waitingSince_ < 0.0) waitingSince_ = engine::Time::GameTime();
            if (engine::Time::GameTime() - waitingSince_ > owner->waitForFishSeconds) GiveUpTank();
        }
        return;
    }
    if (!owner->CanInteraction()) return;
    if (tank->CanPopFish()) {
        if (Fish* fish = tank->PopFish()) {
            owner->GetFish(fish);
            stateMachine->ChangeState<QueingState>();
        }
        return;
    }
    if (waitingSince_ < 0.0) waitingSince_ = engine::Time::GameTime();
    if (engine::Time::GameTime() - waitingSince_ > owner->waitForFishSeconds) GiveUpTank();
}

void QueingState::Enter() {
    CustomerManager* m = owner->GetManager();
    owner->TargetCashierDesk.Reset(m ? m->GetNearestCashierDesk() : nullptr);
    slot_ = nullptr;
    waiting_ = false;
    if (!owner->GetDesk()) owner->GoHome();
}

void QueingState::FrameUpdate() {
    CashierDesk* desk = owner->GetDesk();
    if (!desk) {
        owner->GoHome();
        return;
    }
    engine::GameObject* slot = desk->GetQueueSlot();
    if (!slot) {
        // Full: stand still and wait for the desk to empty its queue.
        if (!waiting_) {
            waiting_ = true;
            slot_ = nullptr;
            owner->Bot::SetDestination(owner->transform().Position());
        }
        return;
    }
    waiting_ = false;
    if (slot != slot_) {
        // Another buyer took our place first: on to the next free one.
        slot_ = slot;
        owner->Bot::SetDestination(slot->transform().Position());
        return;
    }
    if (!owner->IsReachedTarget()) return;
    desk->Queue(*owner);
    stateMachine->ChangeState<PayingState>();
}

void PayingState::FrameUpdate() {
    if (CashierDesk* desk = owner->GetDesk()) owner->LookTo(desk->gameObject());
}

void GoHomeState::Enter() {
    owner->OnGoHome(*owner);
    CustomerManager* m = owner->GetManager();
    engine::GameObject* home = m ? m->GetNearestCustomerHomePosition(owner->transform().Position()) : nullptr;
    // No way home (no exit, or none on the mesh): leave at once rather than stand forever.
    if (!home || !owner->Bot::SetDestination(home->transform().Position())) owner->Recyle();
}

void GoHomeState::FrameUpdate() {
    if (owner->IsAvailable() && owner->CanInteraction()) owner->Recyle();
}
