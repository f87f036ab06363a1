#pragma once

#include "src/rewards/BonusItemData.h"

/// The glass tank: the large special bag while it runs.
class BonusSpecialBagData : public BonusItemData {
public:
    void OnStartBonus() override;
    void OnFinishBonus() override;
};
