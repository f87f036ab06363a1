#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Event.h"
#include "src/data/VehicleData.h"
#include "src/rewards/BonusItemData.h"

/// A better vehicle of one type for a while; its end gives the type's default back (not the
/// vehicle ridden before).
class BonusVehicleData : public BonusItemData {
public:
    ::VehicleType VehicleType = ::VehicleType::Ground;
    engine::AssetRef<VehicleData> BonusVehicle;

    /// A vehicle bonus was given to the player (not raised when a saved one resumes).
    static inline engine::Event<const BonusVehicleData&> OnGetBonus;

    void OnStartBonus() override;
    void OnFinishBonus() override;
    void OnGrantBonus() override;
};
