#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/ui/BaseGUI.h"

namespace engine {
class Button;
}

/// The puzzle's play screen: a way back to the world that gives up the repair.
class GamePlayMiniGameGUI : public BaseGUI {
public:
    engine::Ref<engine::Button> BackToGameButton;

    /// The screen through the screen controller (made on first use); null without one.
    static GamePlayMiniGameGUI* Find();
    /// Closes the screen when it was ever made.
    static void Hide();
    void SetBackInteractable(bool on);
    /// Leaves without a repair.
    void BackToGame();

    void SetUp() override;

private:
    engine::Subscription onBack_;
};
