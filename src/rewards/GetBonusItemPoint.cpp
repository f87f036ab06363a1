/*
 * Runs the base point's panel handling first, then applies the configured bonus item when one is
 * set.
 */
#include "src/rewards/GetBonusItemPoint.h"

void GetBonusItemPoint::GetBonus(Player& player) {
    GetBonusPoint::GetBonus(player);
    if (BonusItemData* data = bonusData.Get()) data->Bonus();
}
