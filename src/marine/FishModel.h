#pragma once

#include "engine/assets/AssetRef.h"
#include "src/core/RecylableObject.h"
#include "src/data/FishMoverConfigs.h"

#include <memory>

/// The pooled visual model of one kind of fish, with the steering tuning of that kind.
class FishModel : public BrivoExtension::Common::RecylableObject {
public:
    engine::AssetRef<FishMoverConfigs> moveConfig;

    /// Never null: a model without tuning steers with the defaults.
    std::shared_ptr<FishMoverConfigs> MoveConfig() const;
    void SetMoveConfig(std::shared_ptr<FishMoverConfigs> configs) { moveConfig.asset = std::move(configs); }
};
