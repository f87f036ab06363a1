#pragma once

#include "engine/core/Component.h"

#include <functional>

/// A highlight that is switched on and off (an interaction point, a sea-floor creature).
/// The base has no animation and finishes at once.
class HighlightAnimation : public engine::Behaviour {
public:
    virtual void TurnOn(std::function<void()> finish) {
        if (finish) finish();
    }
    virtual void TurnOff(std::function<void()> finish) {
        if (finish) finish();
    }
    virtual void ResetState() {}

    void Start() override { ResetState(); }
};
