#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "src/ui/BasePopupGUI.h"

#include <string>
#include <vector>

/// The settings popup: joystick, sound, music, vibration and anti-aliasing switches, each saved
/// and applied at once (sound and music to their mixer groups, vibration to the vibrator,
/// anti-aliasing to the renderer).
class SettingGUI : public BasePopupGUI {
public:
    engine::Ref<engine::Button> joyStickButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> vibrateButton;
    engine::Ref<engine::Button> antiAliasButton;
    /// Button pictures: [0] off, [1] on.
    std::vector<std::string> buttonSprites;

    void ResetStates();
    void OnClickJoyStickButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickVibrateButton();
    void OnClickAntiAliasButton();

    /// The saved anti-aliasing switch (on for a fresh install); the game applies it at start.
    static bool IsOnAntiAliasing();
    static void SetIsOnAntiAliasing(bool on);
    /// False until the player or the start-up measurement has set the switch.
    static bool HasAntiAliasingChoice();

    void SetUp() override;
    void Open(GuiParams initParams, std::function<void()> finish) override;

private:
    void Show(engine::Button* button, bool on) const;

    std::vector<engine::Subscription> clicks_;
};
