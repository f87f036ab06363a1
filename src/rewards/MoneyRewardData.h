#pragma once

#include "src/rewards/RewardData.h"

/// Coins, credited through the money counter's fly-in.
class MoneyRewardData : public RewardData {
public:
    int quantity = 0;

    std::string RewardContent() const override;
    void Claim() override;
};
