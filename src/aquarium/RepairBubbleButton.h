#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/aquarium/IRepairBubble.h"

#include <functional>

namespace engine {
class Button;
}

/// A plain repair bubble: `bubble` (a world-anchored button, say) is shown while a repair is
/// offered, and its `button` runs the offer once.
class RepairBubbleButton : public engine::Behaviour, public IRepairBubble {
public:
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Button> button;

    void Show(std::function<void()> click) override;
    void DestroyBubble() override;
    bool IsShown() const override { return shown_; }
    /// A tap on the bubble, as the button raises it.
    void Click();

    void Awake() override;

private:
    std::function<void()> click_;
    engine::Subscription onClick_;
    bool shown_ = false;
};
