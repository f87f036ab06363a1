#pragma once

#include "engine/event/Event.h"
#include "src/data/BaseData.h"

/// One generic inventory item (a data asset); its quantity is saved per `ID`.
class InventoryData : public BaseData {
public:
    static constexpr const char* QUANTITY_KEY = "INVENTORY_QUANTITIES";

    int defaultQuantity = 0;

    /// Raised after a change; `added` is false only for a consume.
    static inline engine::Event<InventoryData&, bool> OnChangeQuantity;

    /// `defaultQuantity` until first written.
    int Quantity() const;
    void AddQuantity(int n);
    void SetQuantity(int n);
    /// False (and nothing changes) when fewer than `n` are held.
    bool TryConsume(int n);

protected:
    void StoreQuantity(int n);
    /// After a successful consume; `quantityBefore` is what was held before it.
    virtual void OnComsume(int quantityBefore) {}
};
