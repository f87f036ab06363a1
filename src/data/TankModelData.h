#pragma once

#include "src/data/ModelData.h"

/// A tank model: owning it sets the capacity of every display tank.
class TankModelData : public ModelData {
public:
    int Capacity = 0;

    /// Nothing when already owned.
    void Own() override;
};
