#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

/// An on/off control: a click flips `IsOn`, the check graphic shows the state.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;

private:
    bool isOn_ = true;
};

} // namespace engine
