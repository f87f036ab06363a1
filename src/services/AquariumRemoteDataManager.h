#pragma once

#include "src/core/Singleton.h"
#include "src/services/RemoteValueAttribute.h"

#include <string>
#include <vector>

/// The game's tuning values that remote configuration may override. The values set on the
/// object in the scene are the remote defaults; the fetch overwrites them at start-up.
class AquariumRemoteDataManager : public BrivoExtension::Common::Singleton<AquariumRemoteDataManager>,
                                  public API::RemoteConfig::IRemoteBindable {
public:
    /// Tanks may break (and send the player to the pipe minigame) only when true.
    bool TurnOnPipeMiniGame = true;
    /// Products on a money pile from which stepping on it starts the collect-money bonus.
    int MoneyStackToBonus = 30;
    /// Share of the money just collected that the "More Coin" offer pays.
    float CollectMoneyBonusPercent = 0.5f;
    float UnlockTankMoneyBonusPercent = 0.2f;
    /// Seconds.
    float TimeDelayBonusMoney = 60.0f;
    float TimeDelayGetGlassTank = 90.0f;
    /// Seconds of player movement between random bonus offers.
    float TimeDelayGetBonusVehicle = 60.0f;
    int LevelUnlockGetBonusVehicle = 3;
    float TimeDelayBonusMariner = 75.0f;
    int LevelUnlockDailyReward = 2;
    int LevelUnlockDailyQuest = 3;
    int LevelUnlockEquipmentShop = 4;
    int LevelStartShowInter = 3;
    /// Seconds between two tank-upgrade offers.
    float TimeDelayShowUpgradeTank = 120.0f;
    /// Tank-upgrade offers one trigger object makes at most.
    float MaxTimeShowUpgradeTank = 3.0f;
    float LevelStartShowGetMoreFish = 2.0f;
    float time_delay_bonus_item = 60.0f;
    std::string testValue;

    std::vector<API::RemoteConfig::RemoteValueAttribute> RemoteFields() override;

    void Start() override;

protected:
    void SetUp() override;

private:
    void TryBind();
    bool bound = false;
};
