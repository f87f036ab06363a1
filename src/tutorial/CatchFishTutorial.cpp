#include "src/tutorial/CatchFishTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/game/AquariumManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/TutorialPoint.h"

bool CatchFishTutorial::BagIsFull() const {
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* player = manager ? manager->FocusingFisherMan() : nullptr;
    FisherMan* fisher = player ? player->GetComponent<FisherMan>() : nullptr;
    const auto& bag = fisher ? fisher->MainBagData() : nullptr;
    return bag && !bag->CanGet();
}

void CatchFishTutorial::Begin() {
    Tutorial::Begin();
    nextStepAt_ = engine::Time::GameTime();
}

void CatchFishTutorial::Complete() {
    Tutorial::Complete();
    DestroyCurrentTutorial();
    engine::Log::Infof("Complete catch fish tutorial");
}

void CatchFishTutorial::Update() {
    if (!isBegan) return;
    if (BagIsFull()) {
        Complete();
        return;
    }
    PathTutorial* guide = showingTutorial.Get();
    if (guide) {
        const engine::GameObject* target = guide->targetPosition.Get();
        const Fish* fish = target ? target->GetComponent<Fish>() : nullptr;
        if (GuideAlive(guide, guideGeneration_) && !(fish && fish->IsBeingCatched())) return;
        DestroyCurrentTutorial();
        nextStepAt_ = engine::Time::GameTime() + kNextDelay;
    }
    if (engine::Time::GameTime() >= nextStepAt_) ShowStep();
}

void CatchFishTutorial::ShowStep() {
    DestroyCurrentTutorial();
    FishManager* manager = fishManager.Get();
    if (!manager || !manager->CanGetFish()) return; // asked again next frame
    Fish* fish = manager->GetNearestFish();
    if (!fish) return;
    PathTutorial* guide = SpawnPathGuide(pathTutorialPrefab.Get(), &fish->gameObject());
    showingTutorial.Reset(guide);
    guideGeneration_ = guide ? guide->gameObject().SpawnGeneration() : 0;
}

void CatchFishTutorial::DestroyCurrentTutorial() {
    PathTutorial* guide = showingTutorial.Get();
    if (guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == guideGeneration_)
        guide->Recyle();
    showingTutorial.Reset();
}
