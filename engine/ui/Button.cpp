#include "engine/ui/Button.h"

namespace engine {

Event<Button&>& Button::AnyClick() {
    static Event<Button&> event;
    return event;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Ref<Button> self(this);
    onClick.Invoke();
    // A handler may have destroyed the button's object; the hook still hears the click.
    if (Button* b = self.Get()) AnyClick().Invoke(*b);
}

} // namespace engine
