/*
 * Polls the button in LateUpdate, eases its scale towards the pressed or normal size, and raises
 * the press event on the frame a press begins. Clicks take a separate path, through the
 * subscription made in Awake. Both events are static, so a subscriber hears every ButtonScale.
 */
#include "src/ui/ButtonScale.h"

#include "engine/ui/Graphic.h"
#include "src/audio/AudioManager.h"

#include <algorithm>

using BrivoExtension::Common::Audio::AudioManager;

void ButtonScale::Awake() {
    button_.Reset(GetComponent<engine::Button>());
    engine::Button* b = button_.Get();
    if (!b) return;
    // Subscribed after the screen's own handlers, so the sound follows the click's work.
    click_ = b->onClick.Subscribe([this] {
        OnClickButtonCallback(gameObject().Name());
        if (AudioManager* audio = AudioManager::Ins()) audio->PlayButtonClickSFX();
    });
}

// A colour-tinted button scales its target graphic; without one, or with another transition, this
// object is scaled.
engine::Transform& ButtonScale::Scaled() {
    engine::Button* b = button_.Get();
    if (b && b->transition == engine::Transition::ColorTint)
        if (engine::Graphic* g = b->targetGraphic.Get()) return g->transform();
    return transform();
}

void ButtonScale::LateUpdate() {
    engine::Button* b = button_.Get();
    if (!b) return;
    const bool pressed = b->IsPressed() && b->IsInteractable();
    if (pressed && !isPressed) OnPointerDownCallback();
    isPressed = pressed;
    engine::Transform& t = Scaled();
    const glm::vec3 target(isPressed ? zoomInScale : 1.0f);
    const glm::vec3 now = t.LocalScale();
    // At speed 0.5 a press goes from 1.0 to 0.95, then 0.925, towards 0.9. The clamp keeps a
    // higher speed from overshooting.
    t.SetLocalScale(now + (target - now) * std::clamp(zoomSpeed, 0.0f, 1.0f));
}

void ButtonScale::OnDisable() {
    isPressed = false;
    transform().SetLocalScale(glm::vec3(1.0f));
}
