/*
 * Ties a two-state button to one setting. Enabling the object pushes the setting into the button
 * through StartState, and a tap comes back through the subscription to the subclass's OnToggle.
 * Hook runs from both Awake and OnEnable, and whichever finds the button first makes the
 * subscription.
 */
#include "src/ui/SettingToggle.h"

#include "src/audio/AudioManager.h"
#include "src/audio/Vibrator.h"

using BrivoExtension::Common::Vibrator;
using BrivoExtension::Common::Audio::AudioManager;

bool BrivoSettings::CanVibrate() {
    return Vibrator::CanVibrate();
}

void BrivoSettings::SetCanVibrate(bool on) {
    Vibrator::SetCanVibrate(on);
    OnChangeVibrateSettingCallback(CanVibrate());
}

void SettingToggle::Awake() {
    Hook();
}

// The button may be added after this component; look again until found.
void SettingToggle::Hook() {
    if (toggle) return;
    toggle.Reset(GetComponent<ToggleButton>());
    if (ToggleButton* t = toggle.Get()) toggled_ = t->OnToggle.Subscribe([this](bool v) { OnToggle(v); });
}

void SettingToggle::OnEnable() {
    Hook();
    // SetUp changes state and look without firing the button's OnToggle, so showing the setting
    // never writes it back.
    if (ToggleButton* t = toggle.Get()) t->SetUp(StartState());
}

bool MusicToggle::StartState() const {
    return AudioManager::IsBGMusicOn();
}

void MusicToggle::OnToggle(bool value) {
    // The manager flips; only act when it disagrees with the button.
    if (AudioManager* audio = AudioManager::Ins(); audio && AudioManager::IsBGMusicOn() != value)
        audio->ToggleBGMusic();
}

bool SFXToggle::StartState() const {
    return AudioManager::IsSFXOn();
}

void SFXToggle::OnToggle(bool value) {
    // A button turned on while effects are already on changes nothing; a blind flip would switch
    // them off.
    if (AudioManager* audio = AudioManager::Ins(); audio && AudioManager::IsSFXOn() != value) audio->ToggleSFX();
}
