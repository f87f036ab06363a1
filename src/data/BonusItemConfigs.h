#pragma once

#include "src/data/BaseData.h"

#include <memory>
#include <vector>

/// Tuning of the bonus-item manager. The records are the bonus items' own kinds; until those
/// exist they are read as plain records.
struct BonusItemConfigs {
    std::vector<std::shared_ptr<BaseData>> AllBonusItems;
    std::shared_ptr<BaseData> BonusGlassTank;
    std::vector<std::shared_ptr<BaseData>> BonusGroundVehicles;
    std::vector<std::shared_ptr<BaseData>> BonusWaterVehicles;
};
