#pragma once

#include "src/rewards/BonusItemData.h"

/// Every diving style is open while it runs.
class BonusDiveStyleData : public BonusItemData {
public:
    void OnStartBonus() override;
    void OnFinishBonus() override;
};
