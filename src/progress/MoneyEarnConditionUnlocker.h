#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

class LockedFeature;

/// Unlocks `feature` at the first change of coins once the money ever earned reaches the threshold.
class MoneyEarnConditionUnlocker : public engine::Behaviour {
public:
    int moneyEarnToUnlock = 0;
    engine::Ref<LockedFeature> feature;

    void Start() override;
    void Check();

private:
    engine::Subscription onCoinChange_;
};
