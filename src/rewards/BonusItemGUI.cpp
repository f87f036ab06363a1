/*
 * Offers one boost in a popup and grants it after a rewarded video, or at once when ads can't be
 * shown. Open takes the record from the first parameter and fills the texts and icon. The button
 * calls GetBonus, whose paths to the reward end in TakeBonus, where the boost starts and the popup
 * closes.
 */
#include "src/rewards/BonusItemGUI.h"

#include "engine/core/GameObject.h"
#include "src/game/GameManager.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/BonusItemManager.h"
#include "src/services/AdManager.h"

#include <fmt/format.h>

std::string BonusItemGUI::Description(const BonusItemData& data) {
    // The cast drops the fraction, so 90.9 reads as 90 seconds.
    return fmt::format("Get {0} for {1} seconds", data.Name, static_cast<long long>(data.TimeBonus));
}

void BonusItemGUI::SetUp() {
    BasePopupGUI::SetUp();
    if (engine::Button* b = getButton.Get()) getClick_ = b->onClick.Subscribe([this] { GetBonus(); });
}

void BonusItemGUI::Open(GuiParams initParams, std::function<void()> finish) {
    // A popup that is already open keeps its offer; the new parameters then go to the base class
    // only.
    if (!isOpenning) {
        // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
        // parameter leads to empty texts and a button that does nothing.
        const auto* item = initParams && !initParams->empty()
                               ? std::any_cast<std::shared_ptr<BonusItemData>>(&initParams->front())
                               : nullptr;
        bonusData = item ? *item : nullptr;
        if (engine::Text* t = titleText.Get()) t->SetText(bonusData ? bonusData->Name : std::string());
        if (engine::Text* t = descriptionText.Get()) t->SetText(bonusData ? Description(*bonusData) : std::string());
        // The layout's size, not the picture's: the avatars are drawn smaller than the popup.
        if (engine::UiImage* icon = iconImage.Get()) icon->SetSpriteName(bonusData ? bonusData->Avatar : std::string());
    }
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void BonusItemGUI::GetBonus() {
    if (!isOpenning || !bonusData) return;
    const GameManager* game = GameManager::Ins();
    API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    if (!game || !game->CanShowAds() || !ads) {
        TakeBonus();
        return;
    }
    // The answer may come after the popup is gone, so the callback holds a Ref instead of this.
    engine::Ref<BonusItemGUI> self(this);
    std::shared_ptr<BonusItemData> offered = bonusData;
    ads->ShowRewardedVideo(BonusItemManager::kVideoPlacement, [self, offered](bool watched) {
        BonusItemGUI* gui = self.Get();
        // Only the offer the video was for: the popup may have been reopened with another.
        if (watched && gui && gui->bonusData == offered) gui->TakeBonus();
    });
}

void BonusItemGUI::TakeBonus() {
    // The offer is cleared first, so a second tap or a late video answer finds nothing left to
    // grant.
    std::shared_ptr<BonusItemData> data = std::move(bonusData);
    bonusData = nullptr;
    if (data) data->Bonus(data->TimeBonus);
    Close(nullptr);
}
