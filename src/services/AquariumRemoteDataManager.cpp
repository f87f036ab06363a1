/*
 * Links the remote keys to this object's tuning fields and hands the object to the
 * remote-configuration manager once. Both wake-up hooks go through TryBind, so whichever first
 * finds the manager does the binding and a later call changes nothing.
 */
#include "src/services/AquariumRemoteDataManager.h"

#include "src/services/RemoteConfigManager.h"

using API::RemoteConfig::RemoteConfigManager;
using API::RemoteConfig::RemoteValueAttribute;

// The entries point straight into this object, so the list must not outlive it. A key need not
// mirror its field's name ("time_delay_glass_tank" feeds TimeDelayGetGlassTank), so a field can be
// renamed freely, while an edited key looks up a different remote value.
std::vector<RemoteValueAttribute> AquariumRemoteDataManager::RemoteFields() {
    return {
        {"turn_on_pipe_mini_game", &TurnOnPipeMiniGame},
        {"money_stack_to_bonus", &MoneyStackToBonus},
        {"collect_money_bonus_percent", &CollectMoneyBonusPercent},
        {"unlock_tank_money_bonus_percent", &UnlockTankMoneyBonusPercent},
        {"time_delay_bonus_money", &TimeDelayBonusMoney},
        {"time_delay_glass_tank", &TimeDelayGetGlassTank},
        {"time_delay_get_bonus_vehicle", &TimeDelayGetBonusVehicle},
        {"level_unlock_get_bonus_vehicle", &LevelUnlockGetBonusVehicle},
        {"time_delay_bonus_mariner", &TimeDelayBonusMariner},
        {"level_unlock_daily_reward", &LevelUnlockDailyReward},
        {"level_unlock_daily_quest", &LevelUnlockDailyQuest},
        {"level_unlock_equipment_shop", &LevelUnlockEquipmentShop},
        {"level_start_show_inter", &LevelStartShowInter},
        {"time_delay_show_upgrade_tank", &TimeDelayShowUpgradeTank},
        {"max_time_show_upgrade_tank", &MaxTimeShowUpgradeTank},
        {"level_start_show_get_more_fish", &LevelStartShowGetMoreFish},
        {"time_delay_bonus_item", &time_delay_bonus_item},
        {"test_5_11", &testValue},
    };
}

void AquariumRemoteDataManager::SetUp() {
    TryBind();
}

// The remote-configuration manager may wake after this object in the same scene.
void AquariumRemoteDataManager::Start() {
    TryBind();
}

void AquariumRemoteDataManager::TryBind() {
    if (bound) return;
    if (RemoteConfigManager* m = RemoteConfigManager::Ins()) {
        // Set before Bind, so a nested TryBind would return at once. With no manager the flag
        // stays false, which lets Start try again after SetUp.
        bound = true;
        m->Bind(*this);
    }
}
