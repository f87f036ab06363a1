/*
 * Keeps a refilling stock and its display in step. Start, a quantity change, regained focus and
 * the end of a countdown all lead to Calculate, which refills first and then redraws everything
 * from the result.
 */
#include "src/ui/play/LimitedInventoryBar.h"

#include "engine/core/Log.h"

#include <string>

void LimitedInventoryBar::Start() {
    change_ = InventoryData::OnChangeQuantity.Subscribe([this](InventoryData& item, bool) {
        // The event is raised for every item, so others are filtered out by address.
        if (&item != inventoryData.asset.get()) return;
        engine::Log::Info("Calculate heart");
        Calculate();
    });
    Calculate();
}

void LimitedInventoryBar::Calculate() {
    LimitedInventory* stock = inventoryData.asset.get();
    if (!stock) return;
    // Refilling writes the quantity, which raises the change event: no second pass for that echo.
    if (calculating_) return;
    calculating_ = true;
    const int secondsLeft = stock->Refill();
    calculating_ = false;
    // At 3 of 5 the plus, button and timer are on; at 5 of 5, or above, they are off.
    const bool below = stock->Quantity() < stock->MaxQuantity;
    if (engine::GameObject* plus = plusIcon.Get()) plus->SetActive(below);
    if (engine::Button* b = getButton.Get()) b->interactable = below;
    if (engine::Text* t = quantityText.Get())
        t->SetText(std::to_string(stock->Quantity()) + "/" + std::to_string(stock->MaxQuantity));
    BrivoExtension::Timer* timer = HeartTimer.Get();
    if (!timer) return;
    timer->gameObject().SetActive(below);
    if (!below) {
        timer->StopCountDown(true);
        return;
    }
    engine::Ref<LimitedInventoryBar> self(this);
    // Each countdown ends in another Calculate, which refills and starts the next one until the
    // cap is reached.
    timer->CountDown(secondsLeft, [self] {
        if (LimitedInventoryBar* bar = self.Get()) bar->Calculate();
    });
}
