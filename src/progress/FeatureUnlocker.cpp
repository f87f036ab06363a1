#include "src/progress/FeatureUnlocker.h"

#include "src/progress/LockedFeature.h"

void FeatureUnlocker::UnlockFeature() {
    if (needUnlockFeature) needUnlockFeature->TryUnlock();
    for (auto& feature : featureToUnlock)
        if (feature) feature->TryUnlock();
}
