#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/progress/IFeatureUnlockSource.h"

class LockedFeature;

/// Unlocks `feature` at the first change of coins once the money ever earned reaches the threshold.
class MoneyEarnConditionUnlocker : public engine::Behaviour, public IFeatureUnlockSource {
public:
    int moneyEarnToUnlock = 0;
    engine::Ref<LockedFeature> feature;

    void Start() override;
    void Check();
    void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const override;

private:
    engine::Subscription onCoinChange_;
};
