/*
 * Tops up a swim area one fish per frame until the count for the current level is reached. The
 * level sets the target at start and on each level-up, while a caught or destroyed fish drops off
 * the list and so makes room for a new one.
 */
#include "src/marine/FishManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/data/DataManager.h"
#include "src/game/AquariumManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishPool.h"

#include <algorithm>
#include <limits>

void FishManager::Awake() {
    if (!pool) pool.Reset(GetComponent<FishPool>());
    OnLevelChange();
    levelUp_ = DataManager::OnLevelUp.Subscribe([this] { OnLevelChange(); });
}

void FishManager::OnLevelChange() {
    const int level = DataManager::Level();
    isReachLevel = level >= activeLevel;
    // Without a list the target stays as it was, 0 at first, so nothing is spawned.
    if (!isReachLevel || quantitiesByLevel.empty()) return;
    // With an active level of 3 and counts {2, 4, 6}, level 4 gives index 1 and 4 fish; level 9
    // would give index 6, held at 2, so 6 fish.
    const int index = std::min<int>(level - activeLevel, int(quantitiesByLevel.size()) - 1);
    fishQuantities = quantitiesByLevel[index];
}

void FishManager::Update() {
    std::erase_if(spawnedFishes, [](const engine::Ref<Fish>& f) { return !f; });
    if (!isReachLevel || int(spawnedFishes.size()) >= fishQuantities) return;
    AquariumManager* am = AquariumManager::Ins();
    FishPool* p = pool.Get();
    if (!am || !p || !fishData) return;
    if (auto* fish = dynamic_cast<Fish*>(am->SpawnFish(fishData.asset, p->GetRandomPoint()))) PushFish(fish);
}

void FishManager::PushFish(Fish* fish) {
    if (!fish) return;
    // SetPool marks the fish as free, and Active needs that to switch on its collider and trigger.
    fish->SetPool(pool.Get(), true);
    fish->Active(true);
    // The fish may outlive this manager, so the callback checks a reference instead of holding a
    // bare `this`.
    engine::Ref<FishManager> self(this);
    fish->OnCatched([self](Mariner* m) {
        if (FishManager* fm = self.Get()) fm->OnFishCatched(m);
    });
    spawnedFishes.emplace_back(fish);
}

void FishManager::OnFishCatched(Mariner* mariner) {
    auto it = std::find_if(spawnedFishes.begin(), spawnedFishes.end(),
                           [mariner](const engine::Ref<Fish>& f) { return static_cast<Mariner*>(f.Get()) == mariner; });
    if (it != spawnedFishes.end()) spawnedFishes.erase(it);
}

Fish* FishManager::GetNearestFish() const {
    AquariumManager* am = AquariumManager::Ins();
    engine::GameObject* focus = am ? am->FocusingFisherMan() : nullptr;
    if (!focus) return nullptr;
    const glm::vec3 from = focus->transform().Position();
    Fish* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& r : spawnedFishes) {
        Fish* f = r.Get();
        // Fish that are switched off or already in someone's catch are passed over.
        if (!f || !f->IsActiving() || f->IsBeingCatched()) continue;
        const float d = glm::distance(from, f->transform().Position());
        if (d < bestDist) {
            bestDist = d;
            best = f;
        }
    }
    return best;
}
