#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/ui/ToggleButton.h"

/// The framework's own switches; vibration is the saved "CAN_VIBRATE" the vibrator reads.
class BrivoSettings {
public:
    static bool CanVibrate();
    /// Saves it, then tells listeners the value read back.
    static void SetCanVibrate(bool on);
    static inline engine::Event<bool> OnChangeVibrateSettingCallback;
};

/// A two-state button wired to one setting: shows it whenever enabled, flips it when tapped.
class SettingToggle : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { toggled_.Reset(); }

    virtual bool StartState() const { return false; }
    virtual void OnToggle(bool value) {}

protected:
    engine::Ref<ToggleButton> toggle;

private:
    void Hook();

    engine::Subscription toggled_;
};

class MusicToggle : public SettingToggle {
public:
    bool StartState() const override;
    void OnToggle(bool value) override;
};

class SFXToggle : public SettingToggle {
public:
    bool StartState() const override;
    void OnToggle(bool value) override;
};

class VibrateToggle : public SettingToggle {
public:
    bool StartState() const override { return BrivoSettings::CanVibrate(); }
    void OnToggle(bool value) override { BrivoSettings::SetCanVibrate(value); }
};
