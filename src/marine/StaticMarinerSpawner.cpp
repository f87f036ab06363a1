/*
 * Keeps the sea floor stocked in rounds: a tick that finds room places one creature in a random
 * free slot, and each collection reports back through a callback. Two counters drive it: objCount
 * is how many placed creatures are still there, spawnCount how many the current round has placed.
 * Both are held against max, which Start reads from the player level and refreshes on level-up, so
 * Start has to run before Update can place anything.
 */
#include "src/marine/StaticMarinerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/game/AquariumManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"

#include <algorithm>
#include <limits>

void StaticMarinerSpawner::Start() {
    OnLevelChange();
    levelUp_ = DataManager::OnLevelUp.Subscribe([this] { OnLevelChange(); });
}

void StaticMarinerSpawner::OnLevelChange() {
    const int level = DataManager::Level();
    // The level is clamped to the list: with {2, 4, 6}, level 1 gives 4 and level 5 gives 6. An
    // empty list gives 3.
    if (quantitiesByLevel.empty())
        max = 3;
    else
        max = quantitiesByLevel[std::clamp(level, 0, int(quantitiesByLevel.size()) - 1)];
}

StaticMarinerContainer* StaticMarinerSpawner::GetAvailableContainer() const {
    std::vector<StaticMarinerContainer*> free;
    for (const auto& c : containers)
        if (StaticMarinerContainer* s = c.Get(); s && !s->HasMariner()) free.push_back(s);
    if (free.empty()) return nullptr;
    return free[engine::Random::Range(0, int(free.size()))];
}

StaticMarinerContainer* StaticMarinerSpawner::GetStoredContainer() const {
    AquariumManager* am = AquariumManager::Ins();
    engine::GameObject* focus = am ? am->FocusingFisherMan() : nullptr;
    // Without a followed diver the distance is measured from the spawner itself.
    const glm::vec3 from = focus ? focus->transform().Position() : transform().Position();
    StaticMarinerContainer* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& c : containers) {
        StaticMarinerContainer* s = c.Get();
        if (!s || !s->HasMariner()) continue;
        const float d = glm::distance(from, s->transform().Position());
        if (d < bestDist) {
            bestDist = d;
            best = s;
        }
    }
    return best;
}

std::shared_ptr<MarinerData> StaticMarinerSpawner::PickData() const {
    std::vector<std::shared_ptr<MarinerData>> all, catchable;
    for (const auto& d : marinerDatas)
        if (d.asset) all.push_back(d.asset);
    if (all.empty()) return marinerData.asset;
    for (const auto& d : all)
        if (d->CanCatch()) catchable.push_back(d);
    // A locked kind placed would never be collected and hold the round up, so it is only
    // placed while nothing can be caught (it then shows its lock sign).
    const auto& from = catchable.empty() ? all : catchable;
    // A single kind draws no number from the shared random stream.
    return from.size() == 1 ? from.front() : from[engine::Random::Range(0, int(from.size()))];
}

void StaticMarinerSpawner::Update() {
    if (objCount >= max || spawnCount >= max) return;
    // The slot comes first: with none free this tick neither counts nor spawns.
    StaticMarinerContainer* slot = GetAvailableContainer();
    auto* pools = BrivoExtension::Common::PoolObjects::Ins();
    if (!slot || !pools || !prefab) return;
    // Asked last, so a tick that could not place anything leaves the delay alone.
    if (!delayCaller.Call()) return;
    StaticMariner* m = pools->SpawnObject(prefab.Get(), &transform());
    if (!m) return;
    ++objCount;
    ++spawnCount;
    if (std::shared_ptr<MarinerData> kind = PickData()) m->SetData(std::move(kind));
    m->SetContainer(slot);
    m->Init();
    engine::Ref<StaticMarinerSpawner> self(this);
    m->OnCatched([self](Mariner* caught) {
        if (StaticMarinerSpawner* s = self.Get()) s->OnCollected(caught);
    });
}

void StaticMarinerSpawner::OnCollected(Mariner*) {
    delayCaller.ResetNextTime();
    --objCount;
    // With a maximum of 3, three placed and one collected leave objCount 2 and spawnCount 3, and
    // Update stays blocked by spawnCount; the third collection brings objCount to 0 and opens the
    // next round.
    if (objCount <= 0) spawnCount = 0;
}
