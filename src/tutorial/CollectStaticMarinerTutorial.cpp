/*
 * Guides the diver to stored sea-floor creatures and counts dive picks in the preferences until
 * the total is reached. A pick removes the guide, saves the count and either completes the
 * tutorial or schedules Begin again. Between picks, Update replaces a guide that has died. A
 * negative beginAgainAt_ means that no restart is scheduled.
 */
#include "src/tutorial/CollectStaticMarinerTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/game/AquariumManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "src/player/dive/DeepDive.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/TutorialPoint.h"

// The ID in the key gives each tutorial its own saved count.
std::string CollectStaticMarinerTutorial::StepKey() {
    return std::string(kStepPrefix) + UniqueID();
}

int CollectStaticMarinerTutorial::Step() {
    // A count from the save: never below none caught.
    return BrivoExtension::PreferenceStoreExtension::GetIntInRange(StepKey(), 0, 0, 1 << 20);
}

void CollectStaticMarinerTutorial::Begin() {
    Tutorial::Begin();
    beginAgainAt_ = -1.0;
    ShowStep();
}

void CollectStaticMarinerTutorial::Complete() {
    Tutorial::Complete();
    beginAgainAt_ = -1.0;
    DestroyTutorial();
}

StaticMariner* CollectStaticMarinerTutorial::NearestStored() const {
    StaticMarinerSpawner* spawner = staticMarinerSpawner.Get();
    if (!spawner) return nullptr;
    auto usable = [](const StaticMariner* m) {
        return m && m->gameObject().ActiveInHierarchy() && !m->IsBeingCatched();
    };
    // The spawner's own choice is tried first; the search over all containers runs only when that
    // one is empty or unusable.
    const StaticMarinerContainer* slot = spawner->GetStoredContainer();
    if (StaticMariner* m = slot ? slot->Mariner() : nullptr; usable(m)) return m;
    // The nearest slot can still hold a creature that went back to the pool: skip those.
    AquariumManager* am = AquariumManager::Ins();
    const engine::GameObject* focus = am ? am->FocusingFisherMan() : nullptr;
    // Without a focused diver, distances are measured from the spawner, so a creature can still be
    // chosen.
    const glm::vec3 from = focus ? focus->transform().Position() : spawner->transform().Position();
    StaticMariner* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& c : spawner->containers) {
        StaticMariner* m = c ? c->Mariner() : nullptr;
        if (!usable(m)) continue;
        const float d = glm::distance(from, m->transform().Position());
        if (!best || d < bestDist) {
            best = m;
            bestDist = d;
        }
    }
    return best;
}

bool CollectStaticMarinerTutorial::ShowStep() {
    DestroyTutorial();
    StaticMariner* mariner = NearestStored();
    if (!mariner) return false;
    PathTutorial* guide = SpawnPathGuide(pathTutorialPrefab.Get(), &mariner->gameObject());
    if (!guide) return false;
    showingTutorial.Reset(guide);
    guideGeneration_ = guide->gameObject().SpawnGeneration();
    return true;
}

void CollectStaticMarinerTutorial::Start() {
    // Subscribed from Start whether or not the tutorial has begun, so OnCatch has to filter out
    // picks that should not count.
    divePick_ = DeepDive::OnDivePickMariner.Subscribe([this](const MarinerData&) { OnCatch(); });
}

void CollectStaticMarinerTutorial::OnDestroy() {
    divePick_ = {};
}

void CollectStaticMarinerTutorial::OnCatch() {
    if (!isBegan || IsCompleted()) return;
    DestroyTutorial();
    const int step = Step() + 1;
    engine::Prefs().SetInt(StepKey(), step);
    engine::Log::Infof("On catch mariner");
    // With the default total of 3, the picks that bring the count to 1 and 2 schedule another
    // round, and the one that brings it to 3 completes. The count is saved before either path.
    if (step < totalStep)
        beginAgainAt_ = engine::Time::GameTime() + kNextDelay;
    else
        Complete();
}

void CollectStaticMarinerTutorial::DestroyTutorial() {
    PathTutorial* guide = showingTutorial.Get();
    // Recycled only if it is active and still the same spawn; otherwise the object may already
    // serve someone else, and just the reference is dropped.
    if (guide && guide->gameObject().ActiveInHierarchy() && guide->gameObject().SpawnGeneration() == guideGeneration_)
        guide->Recyle();
    showingTutorial.Reset();
}

void CollectStaticMarinerTutorial::Update() {
    if (!isBegan) return;
    // While a restart is pending, Update returns here, so no new guide appears during the 0.1
    // second gap. Begin resets the time and shows the next guide.
    if (beginAgainAt_ >= 0.0) {
        if (engine::Time::GameTime() >= beginAgainAt_) Begin();
        return;
    }
    if (GuideAlive(showingTutorial.Get(), guideGeneration_)) return;
    // No creature stored yet, or the guided one went uncaught: the nearest one now.
    ShowStep();
}
