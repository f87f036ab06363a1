#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

/// The look of one state of a two-state button.
struct ToggleButtonSetting {
    std::string Background;
    std::string Title;
};

/// A two-state button: each click flips it and tells its listeners.
class ToggleButton : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> mainImage;
    /// Optional.
    engine::Ref<engine::Text> titleText;
    ToggleButtonSetting activeSettings;
    ToggleButtonSetting disableSettings;

    engine::Event<bool> OnToggle;
    /// Every toggle's flip, with the button object's name.
    static inline engine::Event<const std::string&, bool> OnToggleCallback;

    void Start() override;
    void OnDestroy() override { click_.Reset(); }

    void SetUp(bool active);
    void OnClick();
    void ResetApearance();
    bool IsActive() const { return isActive; }

private:
    engine::Ref<engine::Button> button;
    engine::Subscription click_;
    bool isActive = false;
};
