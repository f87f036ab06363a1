/*
 * Fills one calendar cell with its day title and rewards, then paints it from the saved claim flag
 * and the unlocked-day counter. Nothing about the state is cached, so RefreshBackground can run
 * again alone after a claim.
 */
#include "src/rewards/DailyRewardItem.h"

#include "src/rewards/DailyRewardManager.h"

void DailyRewardItem::SetData(int day, std::shared_ptr<DailyRewardData> data) {
    currentDay = day;
    rewardData = std::move(data);
    if (ListRewardItem* list = rewardItems.Get()) list->Display(rewardData ? &rewardData->Datas : nullptr);
    if (engine::Text* t = titleText.Get()) t->SetText("Day " + std::to_string(day + 1));
    RefreshBackground();
}

void DailyRewardItem::RefreshBackground() {
    const bool claimed = DailyRewardManager::IsClaimedRewardAt(currentDay);
    // With a counter of 3, days 0 to 2 are claimable unless already claimed, and day 3 is still
    // locked.
    const bool claimable = !claimed && currentDay < DailyRewardManager::CurrentDailyRewardDay();
    const DailyRewardItemLook& look = claimed ? claimedBg : claimable ? claimableBg : unclaimBg;
    if (engine::UiImage* bg = bgImage.Get()) {
        if (!look.sprite.empty()) bg->SetSpriteName(look.sprite);
        bg->color = look.color;
    }
    if (engine::GameObject* mark = claimedMark.Get()) mark->SetActive(claimed);
}
