/*
 * Finds the announced daily reward calendar and opens its screen when the player's level and an
 * unclaimed day allow it.
 */
#include "src/game/DailyRewardOffer.h"

#include "src/data/DataManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

DailyRewardOffer* DailyRewardOffer::Current() {
    return dynamic_cast<DailyRewardOffer*>(current_.Get());
}

bool DailyRewardOffer::OpenIfDue() {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    // Without the remote manager the level falls back to 2, so level 1 returns false before the
    // calendar is asked.
    const int unlockLevel = remote ? remote->LevelUnlockDailyReward : 2; // the remote default
    if (DataManager::Level() < unlockLevel) return false;
    DailyRewardOffer* offer = Current();
    GUIController* gui = GUIController::Ins();
    if (!offer || !gui || !offer->CanRewardDaily()) return false;
    gui->ShowGUI(GuiName::DailyReward);
    // Reports what is on screen rather than that a request was made.
    return gui->IsShown(GuiName::DailyReward);
}
