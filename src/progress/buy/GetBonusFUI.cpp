/*
 * Offers a bonus for creatures from the player's bags or for a rewarded video, with both routes
 * ending in GetBonus. The setters return the panel, so a caller can chain them while filling it.
 * Closing goes through Recyle, which lets the close animation finish before RecyleNow runs.
 */
#include "src/progress/buy/GetBonusFUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/data/GameAnalytics.h"
#include "src/game/GameManager.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"
#include "src/services/AdManager.h"
#include "src/ui/GUIAnim.h"

#include <fmt/format.h>

namespace {
// Gives null both for an unset object and for one without a GUIAnim, so callers need a single
// check.
GUIAnim* AnimOn(const engine::Ref<engine::GameObject>& g) {
    return g ? g->GetComponent<GUIAnim>() : nullptr;
}
} // namespace

void GetBonusFUI::OnCreate() {
    if (engine::Button* b = buyButton.Get()) onBuy_ = b->onClick.Subscribe([this] { Buy(); });
    if (engine::Button* b = watchAdsButton.Get()) onWatch_ = b->onClick.Subscribe([this] { WatchAds(); });
}

void GetBonusFUI::Open() {
    if (GUIAnim* a = AnimOn(anim)) a->Open(nullptr);
}

GetBonusFUI& GetBonusFUI::SetBuyRequire(const QuantityData<MarinerData>& require) {
    // Stored for Buy to charge later; a quantity of 5 is shown as "x5".
    buyRequire = require;
    if (engine::Text* t = priceText.Get()) t->SetText(fmt::format("x{0}", require.Quantity));
    return *this;
}

GetBonusFUI& GetBonusFUI::SetIcon(const std::string& icon) {
    if (engine::UiImage* img = iconImage.Get()) img->SetSpriteName(icon);
    return *this;
}

GetBonusFUI& GetBonusFUI::SetTitle(const std::string& title) {
    if (engine::Text* t = titleText.Get()) t->SetText(title);
    return *this;
}

void GetBonusFUI::Buy() {
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    // The grant depends on the payment: if TrySpend refuses, the panel stays as it is.
    if (bags && bags->TrySpend(buyRequire)) GetBonus();
}

void GetBonusFUI::WatchAds() {
    const GameManager* gm = GameManager::Ins();
    if (!gm || !gm->CanShowAds()) {
        GetBonus();
        return;
    }
    // The answer can come long after this call returns, so the callback resolves a Ref instead of
    // using this, and grants only when watched is true.
    engine::Ref<GetBonusFUI> self(this);
    auto done = [self](bool watched) {
        if (GetBonusFUI* panel = self.Get(); panel && watched) panel->GetBonus();
    };
    // Without a listener of its own the request would go nowhere: the ad manager plays it.
    if (OnRequestRewardedVideo.HandlerCount() == 0) {
        if (API::Ads::AdManager* ads = API::Ads::AdManager::Ins()) ads->ShowRewardedVideo(kVideoPlacement, done);
        return;
    }
    // With a listener present the request goes to it alone; the early return above keeps one click
    // from asking for two videos.
    OnRequestRewardedVideo(kVideoPlacement, done);
}

void GetBonusFUI::GetBonus() {
    BaseGetBonusFUI::GetBonus();
    const engine::Text* t = titleText.Get();
    // The displayed title doubles as the event name, so changing a panel's title also changes what
    // is logged.
    GameAnalytics::LogEvent(t ? t->text() : std::string());
}

void GetBonusFUI::Recyle() {
    if (!IsAvailable()) return;
    GUIAnim* a = AnimOn(anim);
    // Without an animation there is no close callback to finish the job, so RecyleNow is called
    // directly.
    if (!a) {
        RecyleNow();
        return;
    }
    engine::Ref<GetBonusFUI> self(this);
    a->Close([self] {
        if (GetBonusFUI* p = self.Get()) p->RecyleNow();
    });
}
