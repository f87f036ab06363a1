/*
 * Passes the start and end of a vehicle boost to the owner of the vehicles, found through the
 * bonus manager, and announces a newly granted one to analytics, listeners and the aquarium quest.
 */
#include "src/rewards/BonusVehicleData.h"

#include "engine/core/Log.h"
#include "src/aquarium/AquariumQuest.h"
#include "src/data/GameAnalytics.h"
#include "src/rewards/BonusItemManager.h"
#include "src/rewards/IBonusVehicles.h"

namespace {
// Null, with a warning, when the manager or its vehicle owner is absent; both callers then leave
// the vehicle as it is.
IBonusVehicles* Vehicles(const std::string& id) {
    BonusItemManager* manager = BonusItemManager::Ins();
    IBonusVehicles* vehicles = manager ? manager->Vehicles() : nullptr;
    if (!vehicles) engine::Log::Warningf("Bonus {}: nobody gives vehicles", id);
    return vehicles;
}
} // namespace

void BonusVehicleData::OnStartBonus() {
    if (!BonusVehicle) {
        engine::Log::Warningf("Bonus {}: no vehicle", ID);
        return;
    }
    if (IBonusVehicles* vehicles = Vehicles(ID)) vehicles->SetVehicle(VehicleType, BonusVehicle.asset);
}

void BonusVehicleData::OnFinishBonus() {
    if (IBonusVehicles* vehicles = Vehicles(ID)) vehicles->ChangeToDefaultVehicle(VehicleType);
}

void BonusVehicleData::OnGrantBonus() {
    GameAnalytics::LogEvent("reward_complete", {{"ad_pos", ID}});
    OnGetBonus(*this);
    AquariumQuest::OnGetBonusVehicle();
}
