#pragma once

#include "engine/event/Subscription.h"
#include "src/progress/FeatureUnlocker.h"

/// Unlocks its features together with `conditionFeature` (or at start when that one already is).
class FeatureConditionUnlocker : public FeatureUnlocker {
public:
    engine::Ref<LockedFeature> conditionFeature;

    void Start() override;

private:
    engine::Subscription onConditionUnlock_;
};
