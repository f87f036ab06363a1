#pragma once

#include "src/rewards/IBonusVehicles.h"

class PlayerVehicleManager;

/// The vehicle bonus through the current player's vehicles, looked up at each call so a player
/// built again after a map change is the one served.
class PlayerBonusVehicles : public IBonusVehicles {
public:
    VehicleType CurrentVehicleType() const override;
    std::string UsingVehicleID(VehicleType type) const override;
    void SetVehicle(VehicleType type, const std::shared_ptr<VehicleData>& vehicle) override;
    void ChangeToDefaultVehicle(VehicleType type) override;

private:
    static PlayerVehicleManager* Manager();
};
