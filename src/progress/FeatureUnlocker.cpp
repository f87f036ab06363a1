/*
 * Sends TryUnlock to the main feature and then to the listed ones in order, and reports the same
 * links to the content check.
 */
#include "src/progress/FeatureUnlocker.h"

#include "src/progress/LockedFeature.h"

void FeatureUnlocker::UnlockFeature() {
    if (needUnlockFeature) needUnlockFeature->TryUnlock();
    for (auto& feature : featureToUnlock)
        if (feature) feature->TryUnlock();
}

void FeatureUnlocker::FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const {
    if (needUnlockFeature) out.push_back(needUnlockFeature.Get());
    for (auto& f : featureToUnlock)
        if (f) out.push_back(f.Get());
}
