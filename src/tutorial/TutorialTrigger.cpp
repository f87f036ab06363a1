/*
 * Each trigger waits for its own condition, then calls CheckShowTutorial, which leaves the final
 * decision to the tutorial's CheckToShow. Awake fills in the tutorial before Start, because a
 * Start whose condition already holds calls it at once.
 */
#include "src/tutorial/TutorialTrigger.h"

#include "engine/core/GameObject.h"
#include "src/data/DataManager.h"
#include "src/data/MarinerData.h"
#include "src/game/AquariumManager.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/MarinerBagData.h"
#include "src/progress/LockedFeature.h"

void TutorialTrigger::Awake() {
    if (!tutorial) tutorial.Reset(gameObject().GetComponent<Tutorial>());
}

void TutorialTrigger::CheckShowTutorial() {
    if (Tutorial* t = tutorial.Get()) t->CheckToShow();
}

void AfterCatchFishTutorialTrigger::Start() {
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* diver = manager ? manager->FocusingFisherMan() : nullptr;
    FisherMan* fisher = diver ? diver->GetComponent<FisherMan>() : nullptr;
    bag_ = fisher ? fisher->MainBagData() : nullptr;
    // The bag is looked up just once, so without a followed diver at this moment the trigger stays
    // idle.
    if (!bag_) return;
    subscriptions_.push_back(bag_->OnCollect.Subscribe([this](const MarinerBagData& entry, engine::Transform*) {
        if (const MarinerData* kind = condition.Get(); kind && entry.DataID == kind->ID) CheckShowTutorial();
    }));
}

void AfterCompleteTutorialTrigger::Start() {
    Tutorial* prev = prevTutorial.Get();
    if (!prev || prev->IsCompleted()) {
        CheckShowTutorial();
        return;
    }
    subscriptions_.push_back(prev->OnComplete.Subscribe([this] { CheckShowTutorial(); }));
}

void AfterUnlockTutorialTrigger::Start() {
    LockedFeature* feature = conditionFeature.Get();
    if (!feature || feature->IsUnlocked()) {
        CheckShowTutorial();
        return;
    }
    subscriptions_.push_back(feature->OnUnlock.Subscribe([this] { CheckShowTutorial(); }));
}

void LevelUpTutorialTrigger::Start() {
    // With level 3, a player at 5 passes the check at start and again at each later level-up.
    subscriptions_.push_back(DataManager::OnLevelUp.Subscribe([this] { Check(); }));
    Check();
}

void LevelUpTutorialTrigger::OnDestroy() {
    // OnLevelUp is static and outlives this component, which the handler points to, so the
    // subscription is dropped here.
    subscriptions_.clear();
}

void LevelUpTutorialTrigger::Check() {
    if (DataManager::Level() >= level) CheckShowTutorial();
}
