#pragma once

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"

#include <string>

/// Makes a button shrink while pressed and spring back, and play the click sound after the
/// button's own click handling.
class ButtonScale : public engine::Behaviour {
public:
    float zoomInScale = 0.9f;
    /// Share of the remaining difference covered per frame.
    float zoomSpeed = 0.5f;

    /// After every click of a scaled button, with the button object's name.
    static inline engine::Event<const std::string&> OnClickButtonCallback;
    static inline engine::Event<> OnPointerDownCallback;

    bool IsPressed() const { return isPressed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Transform& Scaled();

    engine::Ref<engine::Button> button_;
    engine::Subscription click_;
    bool isPressed = false;
};
