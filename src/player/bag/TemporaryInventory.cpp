/*
 * Checks, adds and consumes amounts of inventory items by passing each one to its InventoryData;
 * the list versions repeat this entry by entry.
 */
#include "src/player/bag/TemporaryInventory.h"

#include <algorithm>

// An amount with no item set counts as not held.
bool TemporaryInventory::HasEnoughQuantity() const {
    const InventoryData* item = Data.Get();
    return item && item->Quantity() >= Quantity;
}

void TemporaryInventory::AddQuantity() const {
    if (InventoryData* item = Data.Get()) item->AddQuantity(Quantity);
}

void TemporaryInventory::SubtractQuantity() const {
    if (InventoryData* item = Data.Get(); item && HasEnoughQuantity()) item->TryConsume(Quantity);
}

bool ListTemporaryInventory::HasEnoughQuantities() const {
    return std::all_of(Temporaries.begin(), Temporaries.end(), [](const auto& t) { return t.HasEnoughQuantity(); });
}

void ListTemporaryInventory::AddQuantity() const {
    for (const auto& t : Temporaries)
        t.AddQuantity();
}

// Each amount is consumed on its own and a short one is skipped, so check HasEnoughQuantities
// first when a price must be paid whole.
void ListTemporaryInventory::SubtractQuantity() const {
    for (const auto& t : Temporaries)
        t.SubtractQuantity();
}

// Null can also mean that the first short amount has no item set.
InventoryData* ListTemporaryInventory::GetNotEnoughInventory() const {
    for (const auto& t : Temporaries)
        if (!t.HasEnoughQuantity()) return t.Data.Get();
    return nullptr;
}
