/*
 * Runs the base point's panel handling first, then raises OnGetOtherBonus so the listeners give
 * the bonus.
 */
#include "src/rewards/GetOtherBonusPoint.h"

void GetOtherBonusPoint::GetBonus(Player& player) {
    GetBonusPoint::GetBonus(player);
    OnGetOtherBonus(player);
}
