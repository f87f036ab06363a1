/*
 * Shows an item with its price in creatures and, on a click, charges the player's bags before
 * granting it.
 */
#include "src/progress/buy/BuyFUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"

#include <string>

void BuyFUI::OnCreate() {
    if (engine::Button* b = buyButton.Get()) onBuy_ = b->onClick.Subscribe([this] { Buy(); });
}

void BuyFUI::SetUp(const QuantityData<MarinerData>& require, const std::string& itemAvatar, const std::string& title) {
    // Kept because Buy charges this stored copy later; the labels below are only display.
    buyRequire = require;
    if (engine::UiImage* img = itemAvatarImage.Get()) img->SetSpriteName(itemAvatar);
    if (engine::UiImage* img = currencyAvatarImage.Get(); img && require.Data.Get())
        img->SetSpriteName(require.Data.Get()->Avatar);
    if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(require.Quantity));
    if (engine::Text* t = titleText.Get()) t->SetText(title);
}

void BuyFUI::Buy() {
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    // TrySpend has to succeed first, so no player, no bags or a refused payment grants nothing.
    if (bags && bags->TrySpend(buyRequire)) GetBonus();
}
