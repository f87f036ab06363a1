#pragma once

#include <vector>

class LockedFeature;

/// Anything that can unlock features: the content check follows these links to prove that every
/// locked feature can be reached and that no chain loops.
class IFeatureUnlockSource {
public:
    virtual ~IFeatureUnlockSource() = default;
    /// Appends every feature this one unlocks (null links left out).
    virtual void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const = 0;
};
