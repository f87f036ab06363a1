/*
 * Keeps a path guide pointed at a live fish until the bag is full. Update drives it all: it ends
 * the tutorial, keeps a guide that is still good, or drops it and spawns the next after a short
 * delay. The guide reference and its spawn generation are set together and must be read together.
 */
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

// A missing manager, diver, fisher or bag counts as not full, so the tutorial goes on rather than
// completing by mistake.
bool CatchFishTutorial::BagIsFull() const {
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* player = manager ? manager->FocusingFisherMan() : nullptr;
    FisherMan* fisher = player ? player->GetComponent<FisherMan>() : nullptr;
    const auto& bag = fisher ? fisher->MainBagData() : nullptr;
    return bag && !bag->CanGet();
}

Fish* CatchFishTutorial::NearestLiveFish() const {
    FishManager* manager = fishManager.Get();
    if (!manager || !manager->CanGetFish()) return nullptr;
    if (Fish* nearest = manager->GetNearestFish(); nearest && nearest->gameObject().ActiveInHierarchy()) return nearest;
    // The manager's list can still hold a fish that went back to the pool: skip those.
    AquariumManager* am = AquariumManager::Ins();
    engine::GameObject* focus = am ? am->FocusingFisherMan() : nullptr;
    if (!focus) return nullptr;
    const glm::vec3 from = focus->transform().Position();
    Fish* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& r : manager->SpawnedFishes()) {
        Fish* f = r.Get();
        if (!f || !f->IsActiving() || f->IsBeingCatched() || !f->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::distance(from, f->transform().Position());
        if (!best || d < bestDist) {
            best = f;
            bestDist = d;
        }
    }
    return best;
}

void CatchFishTutorial::Begin() {
    Tutorial::Begin();
    // No delay for the first guide: the next Update may show it.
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
        // The guide stays while it is alive and its fish is still active and uncaught. A target
        // without a Fish component is judged by the guide alone.
        if (GuideAlive(guide, guideGeneration_) && !(fish && (fish->IsBeingCatched() || !fish->IsActiving()))) return;
        DestroyCurrentTutorial();
        // A guide dropped at game time 10.0 is replaced from 10.1 on. If no fish is found then,
        // the time stays in the past and each later frame tries again.
        nextStepAt_ = engine::Time::GameTime() + kNextDelay;
    }
    if (engine::Time::GameTime() >= nextStepAt_) ShowStep();
}

void CatchFishTutorial::ShowStep() {
    DestroyCurrentTutorial();
    Fish* fish = NearestLiveFish();
    if (!fish) return; // asked again next frame
    PathTutorial* guide = SpawnPathGuide(pathTutorialPrefab.Get(), &fish->gameObject());
    showingTutorial.Reset(guide);
    guideGeneration_ = guide ? guide->gameObject().SpawnGeneration() : 0;
}

void CatchFishTutorial::DestroyCurrentTutorial() {
    PathTutorial* guide = showingTutorial.Get();
    // The object may have been recycled and spawned again for another use; a different generation
    // means it is no longer this tutorial's to recycle.
    if (guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == guideGeneration_)
        guide->Recyle();
    showingTutorial.Reset();
}
