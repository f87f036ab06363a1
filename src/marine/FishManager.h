#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/MarinerData.h"

#include <vector>

class Fish;
class FishPool;
class Mariner;

/// Keeps a level-dependent number of free fish of one kind in its swim area.
class FishManager : public engine::Behaviour {
public:
    int activeLevel = 0;
    /// Target count from `activeLevel` upward; the last entry holds beyond.
    std::vector<int> quantitiesByLevel;
    engine::AssetRef<MarinerData> fishData;
    /// The pool on this object when unset.
    engine::Ref<FishPool> pool;

    MarinerData* GetMarinerData() const { return fishData.Get(); }
    FishPool* Pool() const { return pool.Get(); }
    int FishQuantities() const { return fishQuantities; }
    bool IsReachLevel() const { return isReachLevel; }
    const std::vector<engine::Ref<Fish>>& SpawnedFishes() const { return spawnedFishes; }

    void PushFish(Fish* fish);
    /// The free, active fish nearest to the followed diver; null when none.
    Fish* GetNearestFish() const;
    bool CanGetFish() const { return !spawnedFishes.empty(); }
    void SetData(std::shared_ptr<MarinerData> data) { fishData.asset = std::move(data); }
    void OnLevelChange();

    void Awake() override;
    void Update() override;

private:
    void OnFishCatched(Mariner* mariner);

    std::vector<engine::Ref<Fish>> spawnedFishes;
    int fishQuantities = 0;
    bool isReachLevel = false;
    engine::Subscription levelUp_;
};
