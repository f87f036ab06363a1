#pragma once

#include "engine/assets/AssetRef.h"
#include "src/data/VehicleData.h"
#include "src/rewards/RewardData.h"

/// A vehicle that becomes the default (and the one in use) of its type.
class VehicleRewardData : public RewardData {
public:
    VehicleType vehicleType = VehicleType::Ground;
    engine::AssetRef<VehicleData> vehicle;

    std::string RewardContent() const override;
    void Claim() override;
};
