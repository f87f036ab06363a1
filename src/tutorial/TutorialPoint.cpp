/*
 * Keeps a path guide running from the followed character to the target while the step is begun.
 * Begin spawns the guide, Update replaces a lost one and ends the step when the target is gone,
 * and Complete recycles it. Guides are pooled and reused, so a pointer alone does not identify
 * one; the spawn generation stored beside it does.
 */
#include "src/tutorial/TutorialPoint.h"

#include "src/core/PoolObjects.h"
#include "src/game/AquariumManager.h"
#include "src/tutorial/PathTutorial.h"

using BrivoExtension::Common::PoolObjects;

PathTutorial* SpawnPathGuide(PathTutorial* prefab, engine::GameObject* target) {
    PoolObjects* pool = PoolObjects::Ins();
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* player = manager ? manager->FocusingFisherMan() : nullptr;
    if (!pool || !prefab || !player || !target) return nullptr;
    PathTutorial* guide = pool->SpawnObject(prefab, target->transform().Position(), nullptr);
    if (guide) guide->Show(player, target);
    return guide;
}

bool GuideAlive(const PathTutorial* guide, std::uint32_t generation) {
    return guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == generation &&
           guide->HasTarget();
}

engine::GameObject* TutorialPoint::Target() {
    // Once given a target, a lost one reads as gone rather than as this object.
    if (target.Get()) usesTarget_ = true;
    return usesTarget_ ? target.Get() : &gameObject();
}

void TutorialPoint::Begin() {
    Tutorial::Begin();
    ShowGuide();
}

void TutorialPoint::Complete() {
    Tutorial::Complete();
    DropGuide();
}

void TutorialPoint::Update() {
    if (!isBegan) return;
    engine::GameObject* t = Target();
    if (!t || t->IsDestroying()) {
        Complete();
        return;
    }
    // A hidden target (a zone not shown yet) gets no guide until it shows again.
    if (!t->ActiveInHierarchy()) {
        DropGuide();
        return;
    }
    // Tried again on each update, so a guide that could not spawn for want of a pool or character
    // appears once both exist.
    if (!GuideAlive(tutorial_.Get(), guideGeneration_)) ShowGuide();
}

void TutorialPoint::ShowGuide() {
    DropGuide();
    PathTutorial* guide = SpawnPathGuide(tutorialPrefab.Get(), Target());
    tutorial_.Reset(guide);
    guideGeneration_ = guide ? guide->gameObject().SpawnGeneration() : 0;
}

void TutorialPoint::DropGuide() {
    PathTutorial* guide = tutorial_.Get();
    // A guide recycled on its own may already serve another owner under a new generation;
    // recycling it here would take it from them.
    if (guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == guideGeneration_)
        guide->Recyle();
    tutorial_.Reset();
}
