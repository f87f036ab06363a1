#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/data/BaseData.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"

/// A pet that follows the diver.
class PetData : public BaseData {
public:
    engine::Ref<engine::GameObject> Model;
    /// Creatures needed to get it.
    QuantityData<MarinerData> BuyRequirement;
    float GroundSpeed = 0.0f;
    float SeaSpeed = 0.0f;
    /// Rewarded ads that unlock it.
    int TotalWatchCount = 0;
    int Price = 0;

    bool IsUnlocked() const;
    void SetIsUnlocked(bool unlocked);
    /// Ads watched so far toward unlocking.
    int WatchCount() const;
    void SetWatchCount(int count);
};
