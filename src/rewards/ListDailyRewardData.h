#pragma once

#include "src/data/ListBaseData.h"
#include "src/rewards/DailyRewardData.h"

/// The reward calendar: day index 0 is the first day.
class ListDailyRewardData : public ListBaseData<DailyRewardData> {};
