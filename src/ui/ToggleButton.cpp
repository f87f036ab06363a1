/*
 * Holds a button's on/off state and draws the matching look. A click flips the state, tells this
 * button's listeners, then the shared callback.
 */
#include "src/ui/ToggleButton.h"

void ToggleButton::Start() {
    button.Reset(GetComponent<engine::Button>());
    if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
    if (!mainImage) mainImage.Reset(GetComponent<engine::UiImage>());
    ResetApearance();
}

void ToggleButton::SetUp(bool active) {
    isActive = active;
    ResetApearance();
}

void ToggleButton::OnClick() {
    isActive = !isActive;
    OnToggle(isActive);
    OnToggleCallback(gameObject().Name(), isActive);
    // Drawn last, so a state that a listener changed through SetUp is the one shown.
    ResetApearance();
}

void ToggleButton::ResetApearance() {
    const ToggleButtonSetting& s = isActive ? activeSettings : disableSettings;
    // An empty background name keeps the current sprite.
    if (engine::UiImage* img = mainImage.Get(); img && !s.Background.empty()) {
        img->SetSpriteName(s.Background);
        img->SetNativeSize();
    }
    if (engine::Text* t = titleText.Get()) t->SetText(s.Title);
}
