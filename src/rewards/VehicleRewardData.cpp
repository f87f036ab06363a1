/*
 * Shows a vehicle reward by the vehicle's name and, on claiming, makes it the default of its type
 * in the shared vehicle table. Without a vehicle or a table the claim is logged and changes
 * nothing.
 */
#include "src/rewards/VehicleRewardData.h"

#include "engine/core/Log.h"
#include "src/data/DataManager.h"

std::string VehicleRewardData::RewardContent() const {
    return vehicle ? vehicle->Name : std::string();
}

void VehicleRewardData::Claim() {
    DataManager* data = DataManager::Ins();
    ListVehicleData* vehicles = data ? data->AllVehicleDatas() : nullptr;
    if (!vehicle || !vehicles) {
        engine::Log::Errorf("Reward '{}': no vehicle or vehicle table", ID);
        return;
    }
    vehicles->SetDefaultVehicleID(vehicleType, *vehicle);
}
