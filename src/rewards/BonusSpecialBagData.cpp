/*
 * Switches the current player's bags to the glass tank when the boost starts and back to the
 * normal fish bag when it ends; without a player neither step acts.
 */
#include "src/rewards/BonusSpecialBagData.h"

#include "engine/core/GameObject.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"

namespace {
PlayerBags* Bags() {
    Player* player = Player::Current();
    return player ? PlayerBags::Of(player->gameObject()) : nullptr;
}
} // namespace

void BonusSpecialBagData::OnStartBonus() {
    if (PlayerBags* bags = Bags()) bags->TurnOnGlassTank();
}

void BonusSpecialBagData::OnFinishBonus() {
    if (PlayerBags* bags = Bags()) bags->TurnOnNormalFishBag();
}
