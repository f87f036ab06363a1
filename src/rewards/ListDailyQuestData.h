#pragma once

#include "src/data/ListBaseData.h"
#include "src/rewards/DailyQuestData.h"

/// The day's quests, in the order the quest screen lists them.
class ListDailyQuestData : public ListBaseData<DailyQuestData> {};
