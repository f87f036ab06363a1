/*
 * Common behaviour of catchable creatures: it finds the child parts, listens to the range trigger
 * and runs the capture listeners. Entering the range shows the lock level for a kind that cannot
 * be caught yet; leaving hides it. Subclasses extend the virtual steps.
 */
#include "src/marine/Mariner.h"

#include "engine/core/GameObject.h"
#include "src/marine/FishLock.h"
#include "src/marine/FishLockWorld.h"
#include "src/player/triggers/ObjectTrigger.h"

void Mariner::Awake() {
    // Must come before RegisterEvents, which subscribes to the trigger that this step may have to
    // find first.
    GetNeccessaryComponents();
    RegisterEvents();
}

void Mariner::Init() {
    if (ObjectTrigger* r = playerTrigger.Get()) r->Active(true);
}

void Mariner::GetNeccessaryComponents() {
    if (!playerTrigger) playerTrigger.Reset(GetComponentInChildren<ObjectTrigger>(true));
    if (!lockUI) lockUI.Reset(GetComponentInChildren<FishLockWorld>(true));
}

void Mariner::RegisterEvents() {
    ObjectTrigger* r = playerTrigger.Get();
    if (!r) return;
    rangeEnter_ = r->OnEnter.Subscribe([this](engine::GameObject& g) { OnPlayerGetInRange(&g); });
    rangeExit_ = r->OnExit.Subscribe([this](engine::GameObject& g) { OnPlayerGetOutRange(&g); });
}

void Mariner::SetData(std::shared_ptr<MarinerData> value) {
    data.asset = std::move(value);
}

void Mariner::Active(bool value) {
    isActiving = value;
}

void Mariner::OnCatched(CatchedAction action) {
    if (action) BeCatchedCallback.push_back(std::move(action));
}

void Mariner::BeCatched() {
    // Taken out first so a listener that registers again is kept for the next capture only.
    std::vector<CatchedAction> listeners;
    listeners.swap(BeCatchedCallback);
    for (auto& l : listeners)
        l(this);
}

void Mariner::OnPlayerGetInRange(engine::GameObject*) {
    const MarinerData* d = Data();
    // A creature without data, or one that can be caught, shows no lock.
    if (!d || d->CanCatch()) return;
    // Remembered even when there is no badge to display it, so LockLevelShown still reports the
    // level.
    lockLevelShown_ = d->LockLevel;
    if (FishLockWorld* point = lockUI.Get())
        if (FishLock* badge = point->Follower()) badge->SetLevel(d->LockLevel);
}

void Mariner::OnPlayerGetOutRange(engine::GameObject*) {
    HideLock();
}

void Mariner::HideLock() {
    lockLevelShown_.reset();
    if (FishLockWorld* point = lockUI.Get()) point->DestroyFollower();
}
