#pragma once

#include "engine/event/Event.h"
#include "src/data/BaseData.h"

#include <string>
#include <vector>

enum class UpgradeType { Coin = 0, WatchAds = 1 };

/// One level of an upgrade track.
struct UpgradeLevel {
    /// Money for the next level.
    int Cost = 0;
    /// Rewarded ads needed instead of money.
    int totalTimeWatch = 0;
};

/// One upgrade track (movement speed, bag capacity...), its level saved per `ID`.
class UpgradeData : public BaseData {
public:
    /// The upgrade screen points at it while its level is 0.
    bool NeedTutorial = false;
    std::string OwnerName;
    /// Seconds of the upgrade's show in the world.
    float TimeUpgrade = 0.0f;
    std::vector<UpgradeLevel> UpgradeLevelDatas;

    /// Raised after the new level was saved.
    static inline engine::Event<UpgradeData&> OnUpgrade;

    int Level() const;
    bool IsUnlocked() const;
    void SetIsUnlocked(bool unlocked);
    int WatchCount() const;
    void SetWatchCount(int count);
    /// The entry of the current level; callers check Level() against the list first.
    const UpgradeLevel& CurrentUpgradeLevel() const { return UpgradeLevelDatas.at(static_cast<std::size_t>(Level())); }
    bool HasNextLevel() const { return Level() >= 0 && static_cast<std::size_t>(Level()) < UpgradeLevelDatas.size(); }

    /// One level up; the ad count starts again from 0.
    void Upgrade();
};
