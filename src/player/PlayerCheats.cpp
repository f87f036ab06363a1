/*
 * Answers the developer panel by acting on components found across the loaded scenes. Listen
 * subscribes both requests and hands the tokens to its caller, whose holding of them keeps the
 * requests answered; AddCreatures and UnlockAll can also be called directly and return what they
 * changed.
 */
#include "src/player/PlayerCheats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/game/AquariumManager.h"
#include "src/game/DebugCheats.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/marine/FishPool.h"
#include "src/progress/LockedFeature.h"

namespace {

// Gathers everything from the active and persistent scenes into a list first, so callers can spawn
// or unlock without disturbing the walk over the children.
template <class T> std::vector<T*> AllOf(engine::World& world) {
    std::vector<T*> found;
    for (engine::Scene* scene : {&world.Scenes().ActiveScene(), &world.Scenes().PersistentScene()})
        for (const auto& root : scene->Roots())
            for (T* c : root->GetComponentsInChildren<T>(true))
                found.push_back(c);
    return found;
}

} // namespace

int PlayerCheats::AddCreatures(engine::World& world) {
    AquariumManager* am = AquariumManager::Ins();
    if (!am) return 0;
    int added = 0;
    for (FishManager* manager : AllOf<FishManager>(world)) {
        FishPool* pool = manager->Pool();
        const MarinerData* data = manager->GetMarinerData();
        // Areas not yet reached, or lacking a pool or data, are passed over; two ready areas give
        // up to 2 * 3 = 6 fish.
        if (!manager->IsReachLevel() || !pool || !data) continue;
        for (int i = 0; i < 3; ++i)
            if (auto* fish = dynamic_cast<Fish*>(am->SpawnFish(manager->fishData.asset, pool->GetRandomPoint()))) {
                manager->PushFish(fish);
                ++added;
            }
    }
    engine::Log::Infof("Cheat: {} creatures added", added);
    return added;
}

int PlayerCheats::UnlockAll(engine::World& world) {
    int unlocked = 0;
    for (LockedFeature* feature : AllOf<LockedFeature>(world))
        if (!feature->IsUnlocked()) {
            feature->Unlock();
            ++unlocked;
        }
    engine::Log::Infof("Cheat: {} features unlocked", unlocked);
    return unlocked;
}

std::vector<engine::Subscription> PlayerCheats::Listen(engine::World& world) {
    std::vector<engine::Subscription> tokens;
    // The handlers keep this bare pointer, so the tokens must be dropped before the world goes.
    engine::World* w = &world;
    tokens.push_back(DebugCheats::OnAddCreatures.Subscribe([w] { AddCreatures(*w); }));
    tokens.push_back(DebugCheats::OnUnlockAll.Subscribe([w] { UnlockAll(*w); }));
    return tokens;
}
