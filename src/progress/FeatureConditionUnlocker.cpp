/*
 * Passes the condition feature's unlock on to its own features, subscribing first and then
 * checking for an earlier unlock.
 */
#include "src/progress/FeatureConditionUnlocker.h"

#include "src/progress/LockedFeature.h"

void FeatureConditionUnlocker::Start() {
    LockedFeature* condition = conditionFeature.Get();
    if (!condition) return;
    onConditionUnlock_ = condition->OnUnlock.Subscribe([this] { UnlockFeature(); });
    if (condition->IsUnlocked()) UnlockFeature();
}
