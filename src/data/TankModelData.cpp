/*
 * Owning a tank model for the first time also applies its capacity.
 */
#include "src/data/TankModelData.h"

#include "src/data/DataManager.h"

void TankModelData::Own() {
    if (IsOwned()) return;
    ModelData::Own();
    DataManager::SetTankCapacity(Capacity);
}
