/*
 * Holds one pending repair callback behind a bubble: Show stores it and reveals the bubble, a
 * button click runs it, and DestroyBubble drops it unrun. A second Show replaces the pending
 * callback.
 */
#include "src/aquarium/RepairBubbleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void RepairBubbleButton::Awake() {
    if (engine::Button* b = button.Get()) onClick_ = b->onClick.Subscribe([this] { Click(); });
    if (engine::GameObject* g = bubble.Get()) g->SetActive(false);
}

void RepairBubbleButton::Show(std::function<void()> click) {
    click_ = std::move(click);
    shown_ = true;
    if (engine::GameObject* g = bubble.Get()) g->SetActive(true);
}

void RepairBubbleButton::DestroyBubble() {
    click_ = nullptr;
    shown_ = false;
    if (engine::GameObject* g = bubble.Get()) g->SetActive(false);
}

void RepairBubbleButton::Click() {
    // Taken out first: the callback usually removes the bubble, and must fire only once.
    std::function<void()> click = std::exchange(click_, nullptr);
    // Empty on a second tap before the next Show, which then does nothing.
    if (click) click();
}
