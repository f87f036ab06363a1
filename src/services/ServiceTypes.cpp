#include "src/services/ServiceTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/services/AdManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/services/RemoteConfigManager.h"

namespace game {

void RegisterServiceTypes() {
    using API::RemoteConfig::RemoteConfigManager;
    using engine::RegisterComponent;
    RegisterComponent<API::Ads::AdManager>("AdManager").Field("needDontDestroy", &API::Ads::AdManager::needDontDestroy);
    RegisterComponent<RemoteConfigManager>("RemoteConfigManager")
        .Field("needDontDestroy", &RemoteConfigManager::needDontDestroy)
        .Field("autoInit", &RemoteConfigManager::autoInit)
        .Field("adConfigKey", &RemoteConfigManager::adConfigKey)
        .Field("fetchTimeout", &RemoteConfigManager::fetchTimeout);
    using D = AquariumRemoteDataManager;
    RegisterComponent<D>("AquariumRemoteDataManager")
        .Field("needDontDestroy", &D::needDontDestroy)
        .Field("TurnOnPipeMiniGame", &D::TurnOnPipeMiniGame)
        .Field("MoneyStackToBonus", &D::MoneyStackToBonus)
        .Field("CollectMoneyBonusPercent", &D::CollectMoneyBonusPercent)
        .Field("UnlockTankMoneyBonusPercent", &D::UnlockTankMoneyBonusPercent)
        .Field("TimeDelayBonusMoney", &D::TimeDelayBonusMoney)
        .Field("TimeDelayGetGlassTank", &D::TimeDelayGetGlassTank)
        .Field("TimeDelayGetBonusVehicle", &D::TimeDelayGetBonusVehicle)
        .Field("LevelUnlockGetBonusVehicle", &D::LevelUnlockGetBonusVehicle)
        .Field("TimeDelayBonusMariner", &D::TimeDelayBonusMariner)
        .Field("LevelUnlockDailyReward", &D::LevelUnlockDailyReward)
        .Field("LevelUnlockDailyQuest", &D::LevelUnlockDailyQuest)
        .Field("LevelUnlockEquipmentShop", &D::LevelUnlockEquipmentShop)
        .Field("LevelStartShowInter", &D::LevelStartShowInter)
        .Field("TimeDelayShowUpgradeTank", &D::TimeDelayShowUpgradeTank)
        .Field("MaxTimeShowUpgradeTank", &D::MaxTimeShowUpgradeTank)
        .Field("LevelStartShowGetMoreFish", &D::LevelStartShowGetMoreFish)
        .Field("time_delay_bonus_item", &D::time_delay_bonus_item)
        .Field("testValue", &D::testValue);
}

} // namespace game
