/*
 * Fills the quest screen from the quest manager's list and remembers that it has been opened.
 * Items are copies of a hidden template, kept in a pool that grows when the list is longer and
 * hides its surplus when it is shorter. Closing raises an event for listeners.
 */
#include "src/rewards/DailyQuestGUI.h"

#include "engine/assets/ObjectIO.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/rewards/DailyQuestManager.h"

bool DailyQuestGUI::IsShowed() {
    return BrivoExtension::PreferenceStoreExtension::GetBool(IS_SHOWED_KEY, false);
}

void DailyQuestGUI::SetIsShowed(bool showed) {
    BrivoExtension::PreferenceStoreExtension::SetBool(IS_SHOWED_KEY, showed);
}

void DailyQuestGUI::SetUp() {
    BasePopupGUI::SetUp();
    if (DailyQuestItem* original = itemPrefab.Get()) original->gameObject().SetActive(false);
    ShowQuests();
}

// With 3 items and 5 quests two copies are added; if a later list has 2 quests, the items at
// indexes 2 to 4 are hidden. No manager or no list counts as 0 quests and hides them all.
void DailyQuestGUI::ShowQuests() {
    const DailyQuestManager* manager = DailyQuestManager::Ins();
    const ListDailyQuestData* list = manager ? manager->AllQuest() : nullptr;
    const std::size_t count = list ? list->Datas.size() : 0;
    DailyQuestItem* original = itemPrefab.Get();
    engine::GameObject* parent = itemParent.Get() ? itemParent.Get() : &gameObject();
    // Empty references go first, since the loop below uses each item without a null check.
    std::erase_if(items_, [](const auto& item) { return !item; });
    while (original && items_.size() < count) {
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent);
        DailyQuestItem* item = copy ? copy->GetComponent<DailyQuestItem>() : nullptr;
        // Without this exit a failed copy would never raise the item count, and the loop would not
        // end.
        if (!item) break;
        items_.emplace_back(item);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DailyQuestItem* item = items_[i].Get();
        item->gameObject().SetActive(i < count);
        if (i < count) item->SetData(list->Datas[i]);
    }
}

void DailyQuestGUI::Open(GuiParams initParams, std::function<void()> finish) {
    EnsureSetUp();
    // Made on the first opening, and again when the map (and its quest list) changed.
    if (!isOpenning) ShowQuests();
    SetIsShowed(true);
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void DailyQuestGUI::Close(std::function<void()> finish) {
    // Read before the base Close runs, so that closing a popup that was not open raises no event.
    const bool wasOpen = isOpenning;
    BasePopupGUI::Close(std::move(finish));
    if (wasOpen) OnClose();
}
