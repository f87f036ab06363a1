/*
 * Saves one default vehicle ID per type, with the authored list as fallback.
 */
#include "src/data/ListVehicleData.h"

#include "engine/prefs/PreferenceStore.h"

std::string ListVehicleData::GetDefaultVehicleID(VehicleType type) const {
    std::size_t i = static_cast<std::size_t>(type);
    // A list too short for the type gives an empty ID instead of an out-of-range read.
    std::string fallback = i < defaultVehicle.size() ? defaultVehicle[i] : std::string();
    return engine::Prefs().GetString(DEFAULT_GROUND_VEHICLE_ID_KEY + TypeName(type), fallback);
}

void ListVehicleData::SetDefaultVehicleID(VehicleType type, VehicleData& vehicle) {
    engine::Prefs().SetString(DEFAULT_GROUND_VEHICLE_ID_KEY + TypeName(type), vehicle.ID);
    OnChangeDefaultVehicle(type, &vehicle);
}
