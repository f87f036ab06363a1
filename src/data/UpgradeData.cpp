/*
 * Keeps a track's level, unlocked flag and ad count in preferences, under keys ending in its ID.
 */
#include "src/data/UpgradeData.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/GameAnalytics.h"

using BrivoExtension::PreferenceStoreExtension;

int UpgradeData::Level() const {
    // At most the number of entries (the record's maximum): a level past it indexes nothing.
    return PreferenceStoreExtension::GetIntInRange("UPGRADE_LEVEL" + ID, 0, 0, int(UpgradeLevelDatas.size()));
}
bool UpgradeData::IsUnlocked() const {
    return PreferenceStoreExtension::GetBool("IS_UNLOCKED" + ID, false);
}
void UpgradeData::SetIsUnlocked(bool unlocked) {
    PreferenceStoreExtension::SetBool("IS_UNLOCKED" + ID, unlocked);
}
int UpgradeData::WatchCount() const {
    return engine::Prefs().GetInt("UPGRADE_WATCH_COUNT" + ID, 0);
}
void UpgradeData::SetWatchCount(int count) {
    engine::Prefs().SetInt("UPGRADE_WATCH_COUNT" + ID, count);
}

void UpgradeData::Upgrade() {
    // With three entries, level 2 becomes 3, after which HasNextLevel() is false.
    engine::Prefs().SetInt("UPGRADE_LEVEL" + ID, Level() + 1);
    // Listeners already read the new level here but still see the old ad count, which is cleared
    // last.
    OnUpgrade(*this);
    GameAnalytics::LogEvent("upgrade_" + ID);
    SetWatchCount(0);
}
