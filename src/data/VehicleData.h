#pragma once

#include "engine/core/Ref.h"
#include "src/core/Booster.h"
#include "src/core/RecylableObject.h"
#include "src/data/BaseData.h"

enum class VehicleType { Ground = 0, Water = 1 };

/// A ground or water vehicle the player rides.
class VehicleData : public BaseData {
public:
    /// Attachment slot on the player.
    int Slot = 0;
    engine::Ref<BrivoExtension::Common::RecylableObject> Prefab;
    /// Animation set of the rider.
    int AnimationID = 0;
    /// Local height of the full-bag marker above the rider.
    float MaxYPos = 0.0f;
    /// Movement speed by speed-upgrade level.
    BrivoExtension::Data::FloatBooster SpeedBooster;
    /// Share of the catch time saved while riding.
    float ReduceTimeCatch = 0.0f;
};
