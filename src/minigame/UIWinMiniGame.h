#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/ui/BaseGUI.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

class WinBurst;

/// The win screen: two pipe pictures slide apart, the celebrations burst, and its button
/// goes back to the world, where the broken tanks are repaired.
class UIWinMiniGame : public BaseGUI {
public:
    engine::Ref<engine::RectTransform> pipe1;
    engine::Ref<engine::RectTransform> pipe2_;
    engine::Ref<engine::Button> backButton;
    std::vector<engine::Ref<WinBurst>> winVfx;

    void Open(GuiParams initParams, std::function<void()> finish) override;
    void SetUp() override;
    void Back();

private:
    engine::Subscription onBack_;
};
