#pragma once

#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/rewards/RewardData.h"

/// Creatures, added to the player's collection.
class MarinerRewardData : public RewardData {
public:
    QuantityData<MarinerData> reward;

    std::string RewardContent() const override;
    void Claim() override;
};
