/*
 * Cycles a worker through resting, diving, catching and delivering. Resting ends when a served
 * tank has room, and the dive hands over to the chase as soon as the jump starts. The chase fills
 * the bag, and delivery empties it one fish at a time before returning to rest. The states share
 * nothing but the worker: its bag count decides when catching and delivering end, and each state's
 * target is cleared on entry.
 */
#include "src/npc/WorkerStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/aquarium/FishTank.h"
#include "src/data/MarinerData.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/npc/WorkerBot.h"
#include "src/npc/WorkerManager.h"
#include "src/player/bag/BagData.h"

#include <glm/gtc/constants.hpp>

void WorkerIdleState::Enter() {
    if (engine::GameObject* rest = owner->RestPoint.Get()) owner->SetDestination(rest->transform().Position());
}

void WorkerIdleState::FrameUpdate() {
    engine::GameObject* rest = owner->RestPoint.Get();
    if (rest && owner->IsReachedTarget()) owner->Rotate(rest->transform().Rotation());
}

void WorkerIdleState::HandleLogic() {
    if (owner->CanCatchFish()) stateMachine->ChangeState<DiveState>();
}

void DiveState::Enter() {
    if (WorkerManager* m = owner->Manager.Get()) owner->SetDestination(m->DivePoint().Position());
}

void DiveState::FrameUpdate() {
    WorkerManager* m = owner->Manager.Get();
    if (!m) return;
    // Asked for again each frame, so the worker follows a dive point that moves and the arrival
    // test below refers to its current place.
    owner->SetDestination(m->DivePoint().Position());
    if (!owner->IsReachedTarget()) return;
    owner->Jump();
    stateMachine->ChangeState<CatchFishState>();
}

void CatchFishState::FrameUpdate() {
    Fish* fish = catchingFish.Get();
    // Another catcher can take the target during the chase, so it is checked each frame and
    // replaced, possibly from a different pool.
    if (!fish || fish->IsBeingCatched() || !fish->gameObject().ActiveInHierarchy()) {
        catchingFish.Reset(nullptr);
        FishManager* pool = owner->GetRandomCatchableFishManager();
        fish = pool ? owner->NearestFish(*pool) : nullptr;
        // Nothing to catch: wait where it is, no new destination, until a kind opens.
        if (!fish) return;
        catchingFish.Reset(fish);
    }
    const glm::vec3 at = fish->transform().Position();
    owner->SetDestination(at);
    // The distance must be below CatchFishRange: at the default 1.5, a fish at 1.4 is caught and
    // one at exactly 1.5 is not.
    if (glm::length(at - owner->transform().Position()) >= owner->CatchFishRange) return;
    catchingFish.Reset(nullptr);
    owner->CatchFish(*fish);
    BagData& bag = *owner->MainBagData;
    // With a capacity of five, the fifth catch starts the delivery; an unlimited bag would never
    // leave this state here.
    if (!bag.IsInfinityCapacity() && bag.GetCount() >= bag.Capacity()) stateMachine->ChangeState<PopFishState>();
}

// Takes the first bag entry that some served tank accepts and looks for a reachable spot around
// that tank. The target is set only after SetDestination succeeds, so a non-null target means a
// walk was accepted.
void PopFishState::FindTank() {
    targetFishTank.Reset(nullptr);
    for (const auto& entry : owner->MainBagData->ValueList()) {
        if (!entry || !entry->Data || entry->Quantity <= 0) continue;
        FishTank* tank = owner->GetDropableTank(entry->Data->ID);
        if (!tank) continue;
        // A tank against a wall has points around it that no walk reaches: another direction
        // is tried, else the tank is looked for again on the next tick.
        for (int attempt = 0; attempt < kDeliveryTries; ++attempt) {
            // The angle picks a point on a level circle around the tank: 0 gives an offset of (6,
            // 0, 0), a quarter turn (0, 0, 6).
            const float a = engine::Random::Range(0.0f, glm::two_pi<float>());
            if (owner->SetDestination(tank->transform().Position() +
                                      glm::vec3(std::cos(a), 0.0f, std::sin(a)) * WorkerBot::kTankDistance)) {
                targetFishTank.Reset(tank);
                return;
            }
        }
        return;
    }
}

void PopFishState::HandleLogic() {
    FishTank* tank = targetFishTank.Get();
    // A tank can fill up while the worker is on its way, so the target is checked on each tick
    // before a fish is taken out of the bag.
    if (!tank || !tank->CanGetFish()) {
        FindTank();
        tank = targetFishTank.Get();
    }
    if (tank && owner->CanInteraction()) {
        bool popped = false;
        MarinerData* kind = tank->FishData();
        Fish* fish = kind ? owner->TryPopFish(*kind, popped) : nullptr;
        if (fish)
            tank->BonusFish(fish);
        else if (popped)
            tank->BonusFish(1); // no object to show: the count still goes in
        else
            FindTank();
    }
    // Checked after the drop, so the tick that delivers the last fish also sends the worker to
    // rest.
    if (owner->MainBagData->GetCount() <= 0) {
        targetFishTank.Reset(nullptr);
        stateMachine->ChangeState<WorkerIdleState>();
    }
}

void PopFishState::FrameUpdate() {
    FishTank* tank = targetFishTank.Get();
    if (tank && owner->IsReachedTarget()) owner->LookTo(tank->gameObject());
}
