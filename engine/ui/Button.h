#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A touchable control that raises `onClick` when pressed and released over it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// Raised after every click of any button (the click sound listens here).
    static Event<Button&>& AnyClick();

    void OnPointerClick(PointerEventData& e) override;
    /// Clicks from code, as a finger would (ignored when not interactable).
    void Press();
};

} // namespace engine
