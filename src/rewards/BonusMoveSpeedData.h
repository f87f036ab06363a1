#pragma once

#include "engine/core/Ref.h"
#include "src/rewards/BonusItemData.h"

class PlayerMover;

/// A faster walk: adds `bonusValue` to the player's bonus speed while it runs.
class BonusMoveSpeedData : public BonusItemData {
public:
    float bonusValue = 0.0f;

    void OnStartBonus() override;
    void OnFinishBonus() override;

private:
    // The mover that got the speed in this run. The save cannot tell: a resumed boost is
    // "running" by its keys although nothing was added to the new run's player yet.
    engine::Ref<PlayerMover> appliedTo_;
};
