/*
 * Shows an offer handed in as loosely typed parameters and pays its callback after a claim.
 * Opening fills the texts and stores the callback; a click pays at once or moves the callback into
 * the handler of a rewarded video. Moving it out of the popup keeps one offer from being paid
 * twice.
 */
#include "src/rewards/CoinRewardGUI.h"

#include "engine/core/Log.h"
#include "src/game/GameManager.h"
#include "src/services/AdManager.h"

#include <any>
#include <string>

namespace {

// any_cast matches the exact stored type, so another string type, a missing index or a null const
// char* gives empty text.
std::string TextParam(const std::vector<std::any>& p, std::size_t i) {
    if (i >= p.size()) return {};
    if (const auto* s = std::any_cast<std::string>(&p[i])) return *s;
    if (const auto* c = std::any_cast<const char*>(&p[i])) return *c ? *c : "";
    return {};
}

} // namespace

void CoinRewardGUI::SetUp() {
    BasePopupGUI::SetUp();
    if (engine::Button* b = claimButton.Get()) claimClick_ = b->onClick.Subscribe([this] { OnClickClaim(); });
}

void CoinRewardGUI::Open(GuiParams initParams, std::function<void()> finish) {
    EnsureSetUp();
    // A second opening while open keeps the first offer.
    if (!isOpenning) {
        const std::vector<std::any> none;
        // p refers into initParams, so it must be read before initParams is moved to the base
        // Open.
        const std::vector<std::any>& p = initParams ? *initParams : none;
        if (engine::Text* t = titleText.Get()) t->SetText(TextParam(p, 0));
        if (engine::UiImage* icon = iconImage.Get()) {
            icon->SetSpriteName(TextParam(p, 1));
            icon->SetNativeSize();
        }
        if (engine::Text* t = rewardText.Get()) t->SetText(TextParam(p, 2));
        // A bare lambda does not match this cast; it must be wrapped in std::function<void(bool)>
        // or the offer pays nothing.
        const auto* callback = p.size() > 3 ? std::any_cast<std::function<void(bool)>>(&p[3]) : nullptr;
        onReward = callback ? *callback : nullptr;
        waitingVideo_ = false;
    }
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void CoinRewardGUI::OnClickClaim() {
    if (waitingVideo_ || !isOpenning) return;
    const GameManager* gm = GameManager::Ins();
    API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    if (!gm || !gm->CanShowAds() || !ads) {
        Claim(std::move(onReward));
        return;
    }
    // Set before the call, so that a handler run immediately can clear it; until then further
    // clicks are ignored.
    waitingVideo_ = true;
    // The reward goes with the video: it is paid even if the popup is gone when the video ends.
    engine::Ref<CoinRewardGUI> self(this);
    ads->ShowRewardedVideo(kAdPlacement, [self, reward = std::move(onReward)](bool) mutable {
        if (CoinRewardGUI* gui = self.Get()) {
            gui->waitingVideo_ = false;
            gui->Claim(std::move(reward));
        } else if (reward) {
            engine::Log::Info("Claim reward");
            reward(true);
        }
    });
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    onReward = nullptr;
}

void CoinRewardGUI::Claim(std::function<void(bool)> reward) {
    engine::Log::Info("Claim reward");
    onReward = nullptr;
    if (reward) reward(true);
    Close(nullptr);
}
