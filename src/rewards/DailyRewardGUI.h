#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "src/rewards/DailyRewardItem.h"
#include "src/ui/BasePopupGUI.h"

#include <vector>

/// The calendar screen: one item per day, and one button that claims every unlocked day.
class DailyRewardGUI : public BasePopupGUI {
public:
    std::vector<engine::Ref<DailyRewardItem>> dailyItems;
    engine::Ref<engine::Button> claimButton;

    static inline engine::Event<> OnClose;

    void SetUp() override;
    /// Shows the calendar's days as they stand now (a new day may have come since the last time).
    void Open(GuiParams initParams, std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;
    /// Claims every unlocked day, shows them claimed and closes.
    void Claim();

private:
    void ShowDays();
    void RefreshClaimButton();

    engine::Subscription claimClick_;
};
