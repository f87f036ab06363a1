#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/rewards/DailyQuestItem.h"
#include "src/ui/BasePopupGUI.h"

#include <vector>

/// The quest screen: one item per daily quest, in the list's order.
class DailyQuestGUI : public BasePopupGUI {
public:
    static constexpr const char* IS_SHOWED_KEY = "IS_SHOWED_DAILY_QUEST";

    /// A hidden item copied for each quest.
    engine::Ref<DailyQuestItem> itemPrefab;
    engine::Ref<engine::GameObject> itemParent;

    static inline engine::Event<> OnClose;

    /// The quest screen has been opened at least once.
    static bool IsShowed();
    static void SetIsShowed(bool showed);

    const std::vector<engine::Ref<DailyQuestItem>>& Items() const { return items_; }

    void SetUp() override;
    void Open(GuiParams initParams, std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

private:
    void ShowQuests();

    std::vector<engine::Ref<DailyQuestItem>> items_;
};
