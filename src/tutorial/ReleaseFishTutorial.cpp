/*
 * Answers a push into a full tank by guiding the player to a release point that accepts the tank's
 * kind of fish. The tank event picks the point and spawns a path guide; Update then ends the hint
 * or replaces a guide that has gone. currentTank and showingTutorial hold the state of the one
 * hint that can be active.
 */
#include "src/tutorial/ReleaseFishTutorial.h"

#include "src/aquarium/FishTank.h"
#include "src/aquarium/ReleaseFishPoint.h"
#include "src/game/AquariumManager.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialPoint.h"

void ReleaseFishTutorial::Awake() {
    fullPush_ = FishTank::OnTryPushWhenFull.Subscribe([this](FishTank& tank) { OnTryPushWhenFull(tank); });
}

void ReleaseFishTutorial::OnDestroy() {
    fullPush_ = {};
    DestroyCurrentTutorial();
}

void ReleaseFishTutorial::OnTryPushWhenFull(FishTank& tank) {
    if (ReleaseFishPoint::IsReleasedFish() || Tutorial::IsSkipped()) return;
    // Repeated pushes into the same tank keep the running guide instead of spawning a new one each
    // time.
    if (currentTank.Get() == &tank) return;
    const MarinerData* data = tank.FishData();
    ReleaseFishPoint* point = data ? GetReleasablePoint(*data) : nullptr;
    if (!point) return;
    currentTank.Reset(&tank);
    ShowTutorial(&point->gameObject());
}

// List order decides, not distance: the first active point that can release this kind wins, and
// null means there is none.
ReleaseFishPoint* ReleaseFishTutorial::GetReleasablePoint(const MarinerData& data) const {
    for (const auto& r : releasePoints)
        if (ReleaseFishPoint* p = r.Get(); p && p->gameObject().ActiveInHierarchy() && p->CanRelease(data)) return p;
    return nullptr;
}

void ReleaseFishTutorial::ShowTutorial(engine::GameObject* destination) {
    DestroyCurrentTutorial();
    PathTutorial* guide = SpawnPathGuide(pathTutorialPrefab.Get(), destination);
    showingTutorial.Reset(guide);
    guideGeneration_ = guide ? guide->gameObject().SpawnGeneration() : 0;
}

void ReleaseFishTutorial::DestroyCurrentTutorial() {
    PathTutorial* guide = showingTutorial.Get();
    // The guide can recycle itself and be spawned again for another user. Only an active one with
    // the stored generation is still ours to recycle; otherwise just the reference is dropped.
    if (guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == guideGeneration_)
        guide->Recyle();
    showingTutorial.Reset();
}

// Gives null when the manager, the diver, its FisherMan or the bag is absent, which Update treats
// as a reason to end the hint.
const BagData* ReleaseFishTutorial::MainBag() const {
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* diver = manager ? manager->FocusingFisherMan() : nullptr;
    FisherMan* fisher = diver ? diver->GetComponent<FisherMan>() : nullptr;
    return fisher ? fisher->MainBagData().get() : nullptr;
}

void ReleaseFishTutorial::Update() {
    const BagData* bag = MainBag();
    const bool canGet = bag && bag->CanGet();
    const bool turnedAble = canGet && !lastCanGet_;
    // Updated before the early return, so the change is tracked without a hint too. Only a switch
    // from unable to able ends the hint; a bag that had room all along does not.
    lastCanGet_ = canGet;
    // Either reference is enough to go on, so a guide whose tank has disappeared still gets
    // cleaned up below.
    if (!currentTank && !showingTutorial) return;
    const FishTank* tank = currentTank.Get();
    const MarinerData* kind = tank ? tank->FishData() : nullptr;
    // The bag can take fish again, or holds none of that kind any more: the hint is done.
    if (turnedAble || !bag || !kind || !bag->Has(*kind) || ReleaseFishPoint::IsReleasedFish() ||
        Tutorial::IsSkipped()) {
        DestroyCurrentTutorial();
        currentTank.Reset();
        return;
    }
    if (GuideAlive(showingTutorial.Get(), guideGeneration_)) return;
    // The point went (switched off, removed): the next one that takes the kind, if any.
    if (ReleaseFishPoint* point = GetReleasablePoint(*kind))
        ShowTutorial(&point->gameObject());
    else {
        DestroyCurrentTutorial();
        currentTank.Reset();
    }
}
