#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/progress/IFeatureUnlockSource.h"

#include <vector>

class LockedFeature;

/// Unlocks a feature and a list of further ones when its condition holds (subclasses).
class FeatureUnlocker : public engine::Behaviour, public IFeatureUnlockSource {
public:
    engine::Ref<LockedFeature> needUnlockFeature;
    std::vector<engine::Ref<LockedFeature>> featureToUnlock;

    LockedFeature* NeedUnlockFeature() const { return needUnlockFeature.Get(); }
    /// Unlocks `needUnlockFeature`, then each of `featureToUnlock`, skipping those already unlocked.
    void UnlockFeature();
    void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const override;
};
