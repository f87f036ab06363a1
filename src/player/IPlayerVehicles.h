#pragma once

#include "src/data/VehicleData.h"

/// What the diver asks of the vehicles it rides; the vehicle owner sits on the player's object.
class IPlayerVehicles {
public:
    virtual ~IPlayerVehicles() = default;

    /// Shows the vehicle in use of that type; the type shown now changes nothing.
    virtual void ChangeVehicle(VehicleType type) = 0;
    virtual void SetVehicleSpeed(float speed) = 0;
    virtual void SetCurrentVehicleActive(bool on) = 0;
    virtual VehicleType RiddenVehicleType() const = 0;
    /// The vehicle in use of the type shown now, or null.
    virtual const VehicleData* GetUsingVehicle() const = 0;
};
