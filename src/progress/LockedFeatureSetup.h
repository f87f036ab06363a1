#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Subscription.h"

#include <vector>

class LockedFeature;

/// Runs the set-up of the unlocked features that started in a frame, after all of them have
/// applied their saved show/hide, in scene order (depth first, as the scene file lists them).
class LockedFeatureSetup : public engine::WorldSystem {
public:
    explicit LockedFeatureSetup(engine::World& world);

    /// The world's instance, created on first use.
    static LockedFeatureSetup& Of(engine::World& world);

    /// Asks for the feature's set-up at the end of this frame's updates.
    void Queue(LockedFeature& feature);
    /// Runs the queued set-ups now.
    void Flush();

private:
    std::vector<engine::Ref<LockedFeature>> pending_;
    engine::Subscription hook_;
};
