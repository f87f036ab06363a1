#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StaticMariner;

/// One sea-floor slot.
class StaticMarinerContainer : public engine::Behaviour {
public:
    StaticMariner* Mariner() const { return mariner.Get(); }
    bool HasMariner() const { return static_cast<bool>(mariner); }
    /// Keeps the creature and moves it to the slot.
    void Store(StaticMariner* value);
    void RemoveCurrent() { mariner.Reset(); }

private:
    engine::Ref<StaticMariner> mariner;
};
