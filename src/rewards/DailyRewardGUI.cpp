/*
 * Shows the reward calendar and claims its days through the reward manager, which decides what can
 * be claimed. The days are laid out again on each fresh opening, and the claim button follows the
 * manager's answer. Closing raises an event for listeners.
 */
#include "src/rewards/DailyRewardGUI.h"

#include "src/rewards/DailyRewardManager.h"

void DailyRewardGUI::SetUp() {
    BasePopupGUI::SetUp();
    if (engine::Button* b = claimButton.Get()) claimClick_ = b->onClick.Subscribe([this] { Claim(); });
    ShowDays();
}

void DailyRewardGUI::Open(GuiParams initParams, std::function<void()> finish) {
    EnsureSetUp();
    if (!isOpenning) ShowDays();
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void DailyRewardGUI::Close(std::function<void()> finish) {
    // Taken before the base Close, so OnClose is raised just for a popup that was open.
    const bool wasOpen = isOpenning;
    BasePopupGUI::Close(std::move(finish));
    if (wasOpen) OnClose();
}

// Items and days are paired by index: with 7 items and 5 days the last two items are hidden, and
// without a manager or list all of them are.
void DailyRewardGUI::ShowDays() {
    DailyRewardManager* manager = DailyRewardManager::Ins();
    const ListDailyRewardData* list = manager ? manager->ListData() : nullptr;
    for (std::size_t i = 0; i < dailyItems.size(); ++i) {
        DailyRewardItem* item = dailyItems[i].Get();
        if (!item) continue;
        const bool hasDay = list && i < list->Datas.size();
        item->gameObject().SetActive(hasDay);
        if (hasDay) item->SetData(static_cast<int>(i), list->Datas[i]);
    }
    RefreshClaimButton();
}

void DailyRewardGUI::RefreshClaimButton() {
    DailyRewardManager* manager = DailyRewardManager::Ins();
    if (engine::Button* b = claimButton.Get()) b->interactable = manager && manager->CanRewardDaily();
}

void DailyRewardGUI::Claim() {
    DailyRewardManager* manager = DailyRewardManager::Ins();
    if (!manager) return;
    // Claiming must come first, because the backgrounds and the button are then redrawn from its
    // result.
    manager->ClaimAll();
    // Shown from the save, which already holds every claim.
    for (auto& ref : dailyItems)
        if (DailyRewardItem* item = ref.Get()) item->RefreshBackground();
    RefreshClaimButton();
    Close(nullptr);
}
