/*
 * Ties game events to the completion of a tutorial. The base Awake finds the tutorial on the same
 * object unless one is assigned; the subclasses subscribe to their event and call Complete, which
 * passes the call on. Handles stay in subscriptions_ for the completer's life, and later events
 * are harmless because Tutorial::Complete returns early once completion is saved.
 */
#include "src/tutorial/TutorialCompleter.h"

#include "engine/core/GameObject.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataManager.h"
#include "src/player/PlayerTrigger.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/buy/BaseBuyZone.h"

void TutorialCompleter::Awake() {
    if (!tutorial) tutorial.Reset(gameObject().GetComponent<Tutorial>());
}

void TutorialCompleter::Complete() {
    if (Tutorial* t = tutorial.Get()) t->Complete();
}

void OnDropMoneyTutorialCompleter::Start() {
    if (BaseBuyZone* zone = buyZone.Get())
        subscriptions_.push_back(zone->OnDropMaterial.Subscribe([this] { Complete(); }));
}

void OnDropMoneyTutorialCompleter::Update() {
    Tutorial* t = tutorial.Get();
    // A zone already sold must not complete a guide that has not begun. Saving the completion
    // clears the begun flag, which also ends this polling.
    if (!t || !t->IsBegan()) return;
    BaseBuyZone* zone = buyZone.Get();
    if (!zone || zone->IsSold()) Complete();
}

void PushFishTutorialCompleter::Start() {
    if (FishTank* t = tank.Get()) subscriptions_.push_back(t->OnPushFish.Subscribe([this] { Complete(); }));
}

void EarnMoneyTutorialCompleter::Start() {
    subscriptions_.push_back(DataManager::OnEarnedMoney.Subscribe([this](int money) {
        Tutorial* t = tutorial.Get();
        // The event is shared by the whole game, so income before the tutorial begins must not
        // count.
        if (money > 0 && t && t->IsBegan()) Complete();
    }));
}

void ShowGUITutorialCompleter::Start() {
    if (ShowGUIPoint* point = showPoint.Get())
        subscriptions_.push_back(point->OnShow.Subscribe([this] { Complete(); }));
}

void ReachPointTutorialCompleter::Awake() {
    // Has to run first, as it fills the tutorial reference read below.
    TutorialCompleter::Awake();
    PlayerTrigger* trigger = gameObject().GetComponent<PlayerTrigger>();
    trigger_.Reset(trigger);
    Tutorial* t = tutorial.Get();
    if (!trigger || !t) return;
    // Off until OnBegin, so walking through earlier does not complete the step.
    trigger->Active(false);
    subscriptions_.push_back(t->OnBegin.Subscribe([this] {
        if (PlayerTrigger* p = trigger_.Get()) p->Active(true);
    }));
    subscriptions_.push_back(trigger->OnEnter.Subscribe([this](Player&) {
        Complete();
        if (PlayerTrigger* p = trigger_.Get()) p->Active(false);
    }));
}

void UnlockFeatureTutorialCompleter::Start() {
    LockedFeature* feature = lockedFeature.Get();
    if (!feature) return;
    // Checked before subscribing, since an unlock in the past would otherwise be waited for.
    if (feature->IsUnlocked()) {
        Complete();
        return;
    }
    subscriptions_.push_back(feature->OnUnlock.Subscribe([this] { Complete(); }));
}
