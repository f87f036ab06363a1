/*
 * Shows a creature reward as its quantity, such as "x3", and on claiming puts the creatures into
 * the current player's bags. A reward without data or with a quantity of zero or less is skipped
 * silently, while a missing player or bag is logged and nothing is given.
 */
#include "src/rewards/MarinerRewardData.h"

#include "engine/core/Log.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"

std::string MarinerRewardData::RewardContent() const {
    return "x" + std::to_string(reward.Quantity);
}

void MarinerRewardData::Claim() {
    if (!reward.Data || reward.Quantity <= 0) return;
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    if (!bags) {
        engine::Log::Errorf("Reward '{}': no player to give {} {} to", ID, reward.Quantity, reward.Data->ID);
        return;
    }
    bags->Collect(reward.Data.asset, reward.Quantity);
}
