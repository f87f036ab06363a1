#pragma once

#include "src/data/VehicleData.h"

#include <memory>
#include <string>

/// What the vehicle bonus needs of whoever owns the player's vehicles: the bonus gives a
/// vehicle of a type for a while and, at its end, the type's default back.
class IBonusVehicles {
public:
    virtual ~IBonusVehicles() = default;

    /// The type the player rides now (water at sea, ground on land).
    virtual VehicleType CurrentVehicleType() const = 0;
    /// ID of the vehicle in use of `type` ("" when none).
    virtual std::string UsingVehicleID(VehicleType type) const = 0;
    virtual void SetVehicle(VehicleType type, const std::shared_ptr<VehicleData>& vehicle) = 0;
    virtual void ChangeToDefaultVehicle(VehicleType type) = 0;
};
