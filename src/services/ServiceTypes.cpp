/*
 * Tells the engine's type registry about the service components, pairing a text name with each
 * type and with each member that is to be reachable by name. RegisterServiceTypes is the single
 * entry point: it runs the two file-local helpers for ads and loggers, then registers the remote
 * configuration manager and the remote tuning values itself. The texts are separate from the C++
 * identifiers, so renaming a member leaves its registered name as it was, and data that uses the
 * old name stays valid only while the text is kept.
 */
#include "src/services/ServiceTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/services/AdManager.h"
#include "src/services/AdsLogger.h"
#include "src/services/AnalyticsLogger.h"
#include "src/services/AquariumLogger.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/services/AttributionLogger.h"
#include "src/services/InterAdsWaiter.h"
#include "src/services/PracticeAdScreen.h"
#include "src/services/RemoteConfigManager.h"

namespace game {

namespace {

// The enum and the settings record are registered ahead of the components. The using lines sit
// inside the function, so the names of API::Ads do not leak into the other functions here.
void RegisterAdTypes() {
    using namespace API::Ads;
    using engine::RegisterComponent;
    // Both enumerators are listed with their texts by hand; a new one needs its own pair here
    // before it can be named in text.
    engine::RegisterEnum<BannerColor>({{"Black", BannerColor::Black}, {"NoColor", BannerColor::NoColor}});
    // Registered as a record, not a component: it is a group of values without an object of its
    // own. A member added to AdsSetting stays unknown to the registry until it gets a Field line
    // here.
    engine::RegisterRecord<AdsSetting>("AdsSetting")
        .Field("SDK_KEY_MEDIATION", &AdsSetting::SDK_KEY_MEDIATION)
        .Field("BANNER_ID_MEDIATION", &AdsSetting::BANNER_ID_MEDIATION)
        .Field("FULL_ID_MEDIATION", &AdsSetting::FULL_ID_MEDIATION)
        .Field("REWARD_ID_MEDIATION", &AdsSetting::REWARD_ID_MEDIATION)
        .Field("AOA_ID_MEDIATION", &AdsSetting::AOA_ID_MEDIATION)
        .Field("IsShowBanner", &AdsSetting::IsShowBanner)
        .Field("IsBannerInStart", &AdsSetting::IsBannerInStart)
        .Field("BannerPosition", &AdsSetting::BannerPosition)
        .Field("BannerColor", &AdsSetting::BannerColor)
        .Field("MaxClickBanner", &AdsSetting::MaxClickBanner)
        .Field("TimeBetweenShowFull", &AdsSetting::TimeBetweenShowFull)
        .Field("MaxClickFull", &AdsSetting::MaxClickFull)
        .Field("MaxClickVideo", &AdsSetting::MaxClickVideo)
        .Field("MaxTimeLoadAOAInStart", &AdsSetting::MaxTimeLoadAOAInStart)
        .Field("TimeBetweenRefocusShow", &AdsSetting::TimeBetweenRefocusShow)
        .Field("IsRefocusShowAds", &AdsSetting::IsRefocusShowAds)
        .Field("SkipAOAInFirstTimeLogin", &AdsSetting::SkipAOAInFirstTimeLogin);
    // Its RemoteConfigKey field is separate from the adConfigKey field of RemoteConfigManager,
    // registered further down.
    RegisterComponent<AdManager>("AdManager")
        .Field("needDontDestroy", &AdManager::needDontDestroy)
        .Field("Setting", &AdManager::Setting)
        .Field("RemoteConfigKey", &AdManager::RemoteConfigKey)
        .Field("isAutoLoadFull", &AdManager::isAutoLoadFull)
        .Field("maxRetryCount", &AdManager::maxRetryCount);
    // Has no needDontDestroy line, unlike the other two components of this function.
    RegisterComponent<InterAdsWaiter>("InterAdsWaiter")
        .Field("mainObject", &InterAdsWaiter::mainObject)
        .Field("progress", &InterAdsWaiter::progress)
        .Field("timeWaitShow", &InterAdsWaiter::timeWaitShow);
    RegisterComponent<PracticeAdScreen>("PracticeAdScreen")
        .Field("needDontDestroy", &PracticeAdScreen::needDontDestroy)
        .Field("sortOrder", &PracticeAdScreen::sortOrder)
        .Field("drawBanner", &PracticeAdScreen::drawBanner);
}

void RegisterLoggerTypes() {
    using namespace API::LogEvent;
    using engine::RegisterComponent;
    RegisterComponent<AnalyticsLogger>("AnalyticsLogger")
        .Field("needDontDestroy", &AnalyticsLogger::needDontDestroy)
        .Field("adPlatform", &AnalyticsLogger::adPlatform);
    RegisterComponent<AdsLogger>("AdsLogger")
        .Field("needDontDestroy", &AdsLogger::needDontDestroy)
        .Field("turnOffAds", &AdsLogger::turnOffAds);
    // This type and the next register a name without fields, so they can be found by name but
    // offer no member to set through the registry.
    RegisterComponent<AttributionLogger>("AttributionLogger");
    RegisterComponent<AquariumLogger>("AquariumLogger");
}

} // namespace

// Has to run before anything looks these types up by name.
void RegisterServiceTypes() {
    using API::RemoteConfig::RemoteConfigManager;
    using engine::RegisterComponent;
    RegisterAdTypes();
    RegisterLoggerTypes();
    // The four fields are settings. Progress flags such as initilized and fetchEnded are left out
    // on purpose of use: they belong to one run and have to start false, or Init would return
    // without fetching.
    RegisterComponent<RemoteConfigManager>("RemoteConfigManager")
        .Field("needDontDestroy", &RemoteConfigManager::needDontDestroy)
        .Field("autoInit", &RemoteConfigManager::autoInit)
        .Field("adConfigKey", &RemoteConfigManager::adConfigKey)
        .Field("fetchTimeout", &RemoteConfigManager::fetchTimeout);
    using D = AquariumRemoteDataManager;
    // The alias D shortens the member pointers and has no effect on the registered name, which is
    // the full text given here. Field texts repeat the members' exact spelling,
    // time_delay_bonus_item included, so keep both in step when adding one.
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
