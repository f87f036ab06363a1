/*
 * Shows the new level with its creature, then decides on closing what the player sees next. Open
 * stores the creature in currentData, which AfterClose reads once the base has closed the popup. A
 * due daily reward takes the place of the more-fish offer.
 */
#include "src/ui/play/LevelUpGUI.h"

#include "src/aquarium/FishTank.h"
#include "src/aquarium/TankManager.h"
#include "src/data/DataManager.h"
#include "src/data/MarinerData.h"
#include "src/game/DailyRewardOffer.h"
#include "src/services/AquariumRemoteDataManager.h"

#include <string>

void LevelUpGUI::Open(GuiParams initParams, std::function<void()> finish) {
    // A second opening while open keeps the first one's creature.
    if (!isOpenning && initParams) {
        const auto& p = *initParams;
        const int* level = p.size() > 0 ? std::any_cast<int>(&p[0]) : nullptr;
        const auto* data = p.size() > 1 ? std::any_cast<std::shared_ptr<MarinerData>>(&p[1]) : nullptr;
        // Without a level parameter the saved level is shown; without a creature the icon, price
        // and name are emptied.
        if (engine::Text* t = levelText.Get()) t->SetText(std::to_string(level ? *level : DataManager::Level()));
        currentData = data ? *data : nullptr;
        if (engine::UiImage* icon = fishIconImage.Get()) {
            icon->SetSpriteName(currentData ? currentData->Avatar : std::string());
            icon->SetNativeSize();
        }
        if (engine::Text* t = fishPriceText.Get()) t->SetText(currentData ? std::to_string(currentData->Price) : "");
        if (engine::Text* t = fishNameText.Get()) t->SetText(currentData ? currentData->Name : "");
    }
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void LevelUpGUI::Close(std::function<void()> finish) {
    // Read before the base call, which may change it; closing a popup that is not open must not
    // bring up another offer.
    const bool wasOpen = isOpenning;
    BasePopupGUI::Close(std::move(finish));
    if (wasOpen) AfterClose();
}

// OnClosed is raised only through the tank's offer, so a listener hears nothing when the daily
// reward opens, the creature or its tank is missing, or the level is too low.
void LevelUpGUI::AfterClose() {
    // The daily reward, when one is due, comes first.
    if (DailyRewardOffer::OpenIfDue()) return;
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    // With the fallback of 2, level 1 gets no offer and level 2 does.
    const float moreFishLevel = remote ? remote->LevelStartShowGetMoreFish : 2.0f;
    std::shared_ptr<MarinerData> data = currentData;
    if (!data || static_cast<float>(DataManager::Level()) < moreFishLevel) return;
    TankManager* tanks = TankManager::Ins();
    FishTank* tank = tanks ? tanks->GetTank(data->ID) : nullptr;
    if (!tank) return;
    // The callback holds its own shared pointer, so the creature outlives a change of currentData.
    tank->ShowGetMoreFish([data] { OnClosed(*data); });
}
