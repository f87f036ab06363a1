/*
 * Supplies the model's own tuning, or one default object shared by the models that have none.
 */
#include "src/marine/FishModel.h"

std::shared_ptr<FishMoverConfigs> FishModel::MoveConfig() const {
    if (moveConfig.asset) return moveConfig.asset;
    static const auto defaults = std::make_shared<FishMoverConfigs>();
    return defaults;
}
