#pragma once

#include "src/data/BaseData.h"
#include "src/rewards/RewardData.h"

#include <memory>
#include <vector>

/// One day of the reward calendar.
class DailyRewardData : public BaseData {
public:
    std::vector<std::shared_ptr<RewardData>> Datas;

    /// Claims every reward of the day, in order.
    void Claim();
};
