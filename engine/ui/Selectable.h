#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint };

/// Tint colours of a selectable's states, multiplied onto its target graphic.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

/// Base of touchable controls: interactable flag (with the canvas groups above), pressed
/// state, and a colour tint on the target graphic.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// Graphic tinted by the state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;

    /// Own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

} // namespace engine
