/*
 * Gives a day's rewards in list order, skipping empty entries.
 */
#include "src/rewards/DailyRewardData.h"

void DailyRewardData::Claim() {
    for (const auto& reward : Datas)
        if (reward) reward->Claim();
}
