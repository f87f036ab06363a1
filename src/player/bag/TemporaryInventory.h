#pragma once

#include "src/data/QuantityData.h"
#include "src/player/bag/InventoryData.h"

#include <vector>

/// An amount of one inventory item (a price, a reward).
struct TemporaryInventory : QuantityData<InventoryData> {
    bool HasEnoughQuantity() const;
    void AddQuantity() const;
    /// Consumes only when there is enough.
    void SubtractQuantity() const;
};

/// Several amounts taken or given together.
struct ListTemporaryInventory {
    std::vector<TemporaryInventory> Temporaries;

    /// True for an empty list.
    bool HasEnoughQuantities() const;
    void AddQuantity() const;
    void SubtractQuantity() const;
    /// The item of the first amount not held, or null.
    InventoryData* GetNotEnoughInventory() const;
};
