#pragma once

#include "src/rewards/RewardData.h"
#include "src/rewards/RewardItem.h"
#include "src/ui/ListItem.h"

/// The rewards of a calendar day or a quest, one view each.
class ListRewardItem : public ListItem<RewardItem, RewardData> {};
