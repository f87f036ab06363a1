#pragma once

#include "engine/event/Event.h"
#include "src/data/ListBaseData.h"
#include "src/data/VehicleData.h"

#include <memory>
#include <string>
#include <vector>

/// Every vehicle and the current default vehicle of each type.
class ListVehicleData : public ListBaseData<VehicleData> {
public:
    /// IDs of the default vehicles, indexed by VehicleType.
    std::vector<std::string> defaultVehicle;
    std::string DEFAULT_GROUND_VEHICLE_ID_KEY = "DEFAULT_GROUND_VEHICLE_ID_KEY_";

    /// Raised after a new default vehicle was saved.
    static inline engine::Event<VehicleType, VehicleData*> OnChangeDefaultVehicle;

    static const char* TypeName(VehicleType type) { return type == VehicleType::Water ? "Water" : "Ground"; }
    std::string GetDefaultVehicleID(VehicleType type) const;
    std::shared_ptr<VehicleData> GetDefaultVehicle(VehicleType type) const {
        return GetData(GetDefaultVehicleID(type));
    }
    void SetDefaultVehicleID(VehicleType type, VehicleData& vehicle);
};
