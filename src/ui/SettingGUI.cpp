/*
 * Connects the popup's buttons to saved switches. A click flips the stored value, passes it on to
 * the mixer, vibrator or renderer where one applies, and redraws that button; the joystick switch
 * is just saved. ResetStates redraws all five buttons from the stored values, at set-up and at
 * each opening.
 */
#include "src/ui/SettingGUI.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "src/audio/AudioManager.h"
#include "src/audio/Vibrator.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"

using BrivoExtension::PreferenceStoreExtension;
using BrivoExtension::Common::Vibrator;
using BrivoExtension::Common::Audio::AudioManager;

namespace {
constexpr const char* kAntiAliasingKey = "IS_ON_ANTI_ALIASING";
} // namespace

bool SettingGUI::IsOnAntiAliasing() {
    // With nothing stored the answer is true, so this alone can't tell a default from a choice;
    // HasAntiAliasingChoice checks for the key itself.
    return PreferenceStoreExtension::GetBool(kAntiAliasingKey, true);
}

void SettingGUI::SetIsOnAntiAliasing(bool on) {
    PreferenceStoreExtension::SetBool(kAntiAliasingKey, on);
}

bool SettingGUI::HasAntiAliasingChoice() {
    return engine::Prefs().HasKey(kAntiAliasingKey);
}

void SettingGUI::SetUp() {
    BasePopupGUI::SetUp();
    // Unset buttons are skipped, so a layout may leave some out. The handlers capture `this`, so
    // the subscriptions in `clicks_` must not outlive the popup.
    auto hook = [this](engine::Ref<engine::Button>& button, void (SettingGUI::*handler)()) {
        if (engine::Button* b = button.Get())
            clicks_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    hook(joyStickButton, &SettingGUI::OnClickJoyStickButton);
    hook(soundButton, &SettingGUI::OnClickSoundButton);
    hook(musicButton, &SettingGUI::OnClickMusicButton);
    hook(vibrateButton, &SettingGUI::OnClickVibrateButton);
    hook(antiAliasButton, &SettingGUI::OnClickAntiAliasButton);
    ResetStates();
}

// Settings are read again each time the popup is shown.
void SettingGUI::Open(GuiParams initParams, std::function<void()> finish) {
    // Done before the base class opens the popup, so it doesn't appear with old pictures.
    ResetStates();
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void SettingGUI::Show(engine::Button* button, bool on) const {
    // Both pictures must be there, since index 0 or 1 is read next.
    if (!button || buttonSprites.size() < 2) return;
    if (auto* image = button->GetComponent<engine::UiImage>()) image->SetSpriteName(buttonSprites[on ? 1 : 0]);
}

void SettingGUI::ResetStates() {
    Show(joyStickButton.Get(), DataManager::ShowJoystick());
    Show(soundButton.Get(), DataManager::IsOnSound());
    Show(musicButton.Get(), DataManager::IsOnMusic());
    Show(vibrateButton.Get(), DataManager::CanVibrate());
    Show(antiAliasButton.Get(), IsOnAntiAliasing());
}

void SettingGUI::OnClickJoyStickButton() {
    DataManager::SetShowJoystick(!DataManager::ShowJoystick());
    Show(joyStickButton.Get(), DataManager::ShowJoystick());
}

// The saved switch leads; the mixer follows it, so the two can never drift apart.
void SettingGUI::OnClickSoundButton() {
    const bool on = !DataManager::IsOnSound();
    DataManager::SetIsOnSound(on);
    if (AudioManager* audio = AudioManager::Ins()) {
        // ToggleSFX takes no target value, so it is called just when the states differ. If the
        // switch goes off while the mixer is already off, a blind toggle would turn it on.
        if (audio->IsSFXOn() != on) audio->ToggleSFX();
    } else {
        // Without a live manager the value goes through the static setter instead.
        AudioManager::SetIsSFXOn(on);
    }
    Show(soundButton.Get(), on);
}

// Music switches the music group only; sound effects keep playing.
void SettingGUI::OnClickMusicButton() {
    const bool on = !DataManager::IsOnMusic();
    DataManager::SetIsOnMusic(on);
    if (AudioManager* audio = AudioManager::Ins()) {
        // The same comparison as for sound keeps a toggle from reversing a state that already
        // matches.
        if (audio->IsBGMusicOn() != on) audio->ToggleBGMusic();
    } else {
        AudioManager::SetIsBGMusicOn(on);
    }
    Show(musicButton.Get(), on);
}

void SettingGUI::OnClickVibrateButton() {
    const bool on = !DataManager::CanVibrate();
    DataManager::SetCanVibrate(on);
    // The vibrator has its own flag, so it is set along with the saved one.
    Vibrator::SetCanVibrate(on);
    Show(vibrateButton.Get(), on);
}

void SettingGUI::OnClickAntiAliasButton() {
    const bool on = !IsOnAntiAliasing();
    SetIsOnAntiAliasing(on);
    // Saving doesn't reach the renderer by itself; this applies the choice to the current world
    // without a restart.
    engine::Renderer::Of(GetWorld()).SetAntiAliasing(on);
    Show(antiAliasButton.Get(), on);
}
