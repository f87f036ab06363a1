/*
 * Keeps a boost's time left and active item ID in the preferences and hands new boosts to the
 * manager. The keys are built from TypeID, so items of one kind read and write the same two
 * values.
 */
#include "src/rewards/BonusItemData.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/rewards/BonusItemManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

float BonusItemData::TimeRemain() const {
    // A key that was never written reads as -1, which CanTurnOn takes as no boost running.
    const float saved = engine::Prefs().GetFloat(KeyPrefix() + "TimeRemain", -1.0f);
    // A damaged value must not start an endless boost.
    if (!std::isfinite(saved)) return -1.0f;
    // The cap works on reading only: a saved 100000 comes back as 86400.
    return std::min(saved, kMaxTimeRemain);
}

void BonusItemData::SetTimeRemain(float seconds) const {
    engine::Prefs().SetFloat(KeyPrefix() + "TimeRemain", seconds);
}

std::string BonusItemData::ActivingID() const {
    return engine::Prefs().GetString(KeyPrefix() + "ActivingID", "");
}

void BonusItemData::SetActivingID(const std::string& id) const {
    engine::Prefs().SetString(KeyPrefix() + "ActivingID", id);
}

void BonusItemData::Bonus() {
    Bonus(TimeBonus);
}

void BonusItemData::Bonus(float time) {
    BonusItemManager* manager = BonusItemManager::Ins();
    if (!manager) {
        engine::Log::Warningf("Bonus {}: no bonus item manager", ID);
        return;
    }
    // For a record no shared_ptr owns this gives an empty pointer, where shared_from_this would
    // throw.
    std::shared_ptr<BonusItemData> self = weak_from_this().lock();
    if (!self) {
        // Only records held by the data tables (shared) can run a countdown.
        engine::Log::Warningf("Bonus {}: not a table record", ID);
        return;
    }
    manager->StartBonus(std::move(self), time);
}
