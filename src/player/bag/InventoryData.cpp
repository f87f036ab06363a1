/*
 * Keeps an item's count in the preference store with no copy in memory, so each read sees the last
 * write, and raises OnChangeQuantity after the write.
 */
#include "src/player/bag/InventoryData.h"

#include "engine/prefs/PreferenceStore.h"

int InventoryData::Quantity() const {
    return engine::Prefs().GetInt(QUANTITY_KEY + ID, defaultQuantity);
}

void InventoryData::StoreQuantity(int n) {
    engine::Prefs().SetInt(QUANTITY_KEY + ID, n);
}

void InventoryData::AddQuantity(int n) {
    StoreQuantity(Quantity() + n);
    OnChangeQuantity(*this, true);
}

void InventoryData::SetQuantity(int n) {
    StoreQuantity(n);
    OnChangeQuantity(*this, true);
}

bool InventoryData::TryConsume(int n) {
    const int before = Quantity();
    if (n < 0 || before < n) return false;
    StoreQuantity(before - n);
    // Runs with the reduced count already stored and before listeners hear of the change.
    OnComsume(before);
    OnChangeQuantity(*this, false);
    return true;
}
