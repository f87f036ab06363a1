#include "src/rewards/BonusItemData.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/rewards/BonusItemManager.h"

#include <cmath>

float BonusItemData::TimeRemain() const {
    const float saved = engine::Prefs().GetFloat(KeyPrefix() + "TimeRemain", -1.0f);
    // A damaged value must not start an endless boost.
    return std::isfinite(saved) ? saved : -1.0f;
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
    manager->StartBonus(shared_from_this(), time);
}
