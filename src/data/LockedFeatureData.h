#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Event.h"
#include "src/data/BaseData.h"
#include "src/data/QuantityData.h"

#include <string>
#include <vector>

/// A data record that is unlocked and owned separately (tank models and the other model lists).
class LockedFeatureData : public BaseData {
public:
    bool defaultUnlocked = false;
    bool defaultOwned = false;
    /// What buying costs (read by the model shop).
    QuantityData<BaseData> BuyRequirement;
    std::vector<engine::AssetRef<LockedFeatureData>> NextFeatureUnlock;
    std::vector<engine::AssetRef<LockedFeatureData>> NextFeatureOwn;

    /// Raised after the owned state was saved.
    static inline engine::Event<LockedFeatureData&> OnChangeOwnedState;
    /// Raised after the unlocked state was saved by Unlock().
    static inline engine::Event<LockedFeatureData&> OnUnlocked;

    std::string OWNED_KEY() const { return "FEATURE_OWNED" + ID; }
    std::string UNLOCK_KEY() const { return "FEATURE_UNLOCKED" + ID; }

    bool IsOwned() const;
    void SetIsOwned(bool owned);
    bool IsUnlocked() const;
    void SetIsUnlocked(bool unlocked);

    void Unlock();
    /// Unlocks NextFeatureUnlock, unlocks NextFeatureOwn and owns those not owned yet; this one is
    /// saved as owned first (a loop in the data ends) and OnChangeOwnedState is raised last.
    virtual void Own();
};
