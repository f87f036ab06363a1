#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/data/MarinerData.h"

#include <vector>

class Mariner;
class StaticMariner;
class StaticMarinerContainer;

/// Places sea-floor creatures into free slots one at a time, up to a level-dependent maximum,
/// and starts a new round only once everything it placed has been collected.
class StaticMarinerSpawner : public engine::Behaviour {
public:
    /// Maximum by player level; the last entry holds beyond.
    std::vector<int> quantitiesByLevel;
    engine::Ref<StaticMariner> prefab;
    /// The kind given to each creature placed; the template's own when unset. (The creature
    /// table names the template, so the template cannot name its record back.)
    engine::AssetRef<MarinerData> marinerData;
    /// Kinds to choose from for each creature placed, among those the player can catch (all
    /// of them while none can be caught yet); when empty, `marinerData` alone.
    std::vector<engine::AssetRef<MarinerData>> marinerDatas;
    std::vector<engine::Ref<StaticMarinerContainer>> containers;
    BrivoExtension::Common::RandomDelayCaller delayCaller;
    engine::Ref<engine::GameObject> tutorialPoint;

    engine::GameObject* TutorialPoint() const { return tutorialPoint.Get(); }
    int Max() const { return max; }
    int ObjCount() const { return objCount; }
    int SpawnCount() const { return spawnCount; }

    /// A random free slot, or null.
    StaticMarinerContainer* GetAvailableContainer() const;
    /// The occupied slot nearest to the followed diver, or null.
    StaticMarinerContainer* GetStoredContainer() const;
    void OnLevelChange();
    /// The kind the next creature takes, or null for the template's own.
    std::shared_ptr<MarinerData> PickData() const;

    void Start() override;
    void Update() override;

private:
    void OnCollected(Mariner* mariner);

    int max = 0;
    int objCount = 0;
    int spawnCount = 0;
    engine::Subscription levelUp_;
};
