#pragma once

#include "engine/event/Subscription.h"
#include "src/progress/FeatureUnlocker.h"

/// Unlocks its features once the player's level reaches `levelToUnlock` (checked at start too).
class LevelConditionUnlocker : public FeatureUnlocker {
public:
    int levelToUnlock = 0;
    /// Kept for content; no effect.
    bool log = false;

    void Start() override;
    void Check();

private:
    engine::Subscription onLevelUp_;
};
