/*
 * Describes and grants a fish bonus for one tank, with every check and the payment done before
 * anything is changed or given.
 */
#include "src/aquarium/AddFishPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"

#include <fmt/format.h>

std::string AddFishPoint::Title() const {
    return fmt::format("Get x{}", quantity);
}

std::string AddFishPoint::IconSprite() const {
    const FishTank* t = tank.Get();
    const MarinerData* data = t ? t->FishData() : nullptr;
    return data ? data->Avatar : std::string();
}

bool AddFishPoint::GetBonus(Player&) {
    FishTank* t = tank.Get();
    if (!t || quantity <= 0) {
        engine::Log::Warningf("{}: no tank or nothing to add", gameObject().Path());
        return false;
    }
    // The last step that can refuse. UseCoin runs after the tank and quantity checks, so a bonus
    // that cannot be given costs no coins; a price of 0 needs no data manager.
    if (price > 0) {
        DataManager* dm = DataManager::Ins();
        if (!dm || !dm->UseCoin(price)) return false;
    }
    if (closeOnBonus) gameObject().SetActive(false);
    GameAnalytics::LogEvent("reward_complete", {{"ad_pos", "extra_fish"}});
    t->BonusFish(quantity);
    return true;
}
