/*
 * Keeps the play screen in step with the player's level and the running bonuses. SetUp wires the
 * buttons to the GUI controller and level-ups to Refresh, which Start also calls once.
 * ShowBonusItem and OnFinishShowBonus maintain `instantiatedBonusItem`, the list of views now
 * showing a bonus.
 */
#include "src/ui/PlayGUI.h"

#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

#include <string>

using BrivoExtension::Common::PoolObjects;

namespace {
void Open(const char* name) {
    if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(name);
}
} // namespace

void PlayGUI::SetUp() {
    if (engine::Button* b = SettingButton.Get()) subs_.push_back(b->onClick.Subscribe([] { Open(GuiName::Setting); }));
    if (engine::Button* b = shopButton.Get()) subs_.push_back(b->onClick.Subscribe([] { Open(GuiName::Shop); }));
    if (engine::Button* b = dailyQuestButton.Get())
        subs_.push_back(b->onClick.Subscribe([] { Open(GuiName::DailyQuest); }));
    subs_.push_back(DataManager::OnLevelUp.Subscribe([this] { Refresh(); }));
}

void PlayGUI::Start() {
    Refresh();
}

void PlayGUI::OnDestroy() {
    // The level-up handler captures `this`, so its subscription must not outlive this object.
    subs_.clear();
    Singleton::OnDestroy();
}

void PlayGUI::Refresh() {
    const int level = DataManager::Level();
    if (engine::Text* t = levelText.Get()) t->SetText(std::to_string(level));
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    // Without the remote values, their defaults.
    const int dailyQuestLevel = remote ? remote->LevelUnlockDailyQuest : 3;
    const int shopLevel = remote ? remote->LevelUnlockEquipmentShop : 4;
    // With the defaults 3 and 4, level 3 shows the daily quest button and hides the shop; level 4
    // shows both.
    if (engine::Button* b = dailyQuestButton.Get()) b->gameObject().SetActive(level >= dailyQuestLevel);
    if (engine::Button* b = shopButton.Get()) b->gameObject().SetActive(level >= shopLevel);
}

void PlayGUI::ShowBonusItem(const BonusTimerInfo& bonus) {
    // Views destroyed meanwhile leave empty references, which the loop below would otherwise
    // dereference.
    std::erase_if(instantiatedBonusItem, [](const auto& v) { return !v; });
    bool matched = false;
    for (auto& view : instantiatedBonusItem)
        if (view->Bonus().TypeID == bonus.TypeID) {
            // A bonus whose `TypeID` is already on show reuses that view, so extending it adds no
            // second entry.
            view->SetUp(bonus);
            matched = true;
        }
    if (matched) return;
    PoolObjects* pools = PoolObjects::Ins();
    engine::GameObject* parent = bonusItemParent.Get();
    if (!pools || !bonusItemPrefab || !parent) return;
    BonusItemView* view = pools->SpawnObject(bonusItemPrefab.Get(), &parent->transform());
    if (!view) return;
    view->gameObject().SetActive(true);
    view->transform().SetLocalScale(glm::vec3(1.0f));
    // The view is listed before SetUp runs, so OnFinishShowBonus can already find it from then on.
    instantiatedBonusItem.emplace_back(view);
    view->SetUp(bonus);
}

// Takes the view off the list, along with any empty references; the view itself is left untouched
// here.
void PlayGUI::OnFinishShowBonus(BonusItemView& view) {
    std::erase_if(instantiatedBonusItem, [&](const auto& v) { return !v || v.Get() == &view; });
}
