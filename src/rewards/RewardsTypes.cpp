#include "src/rewards/RewardsTypes.h"

#include "engine/assets/TypeBuilder.h"

void RegisterRewardsTypes() {}
