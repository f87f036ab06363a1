#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "src/ui/BasePopupGUI.h"

#include <string>
#include <vector>

/// The settings popup: joystick, sound, music and vibration switches, each saved and applied
/// at once (sound and music to their mixer groups, vibration to the vibrator).
class SettingGUI : public BasePopupGUI {
public:
    engine::Ref<engine::Button> joyStickButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> vibrateButton;
    /// Button pictures: [0] off, [1] on.
    std::vector<std::string> buttonSprites;

    void ResetStates();
    void OnClickJoyStickButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickVibrateButton();

    void SetUp() override;
    void Open(GuiParams initParams, std::function<void()> finish) override;

private:
    void Show(engine::Button* button, bool on) const;

    std::vector<engine::Subscription> clicks_;
};
