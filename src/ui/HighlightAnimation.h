#pragma once

#include "engine/core/Component.h"
#include "src/ui/IHighlightAnimation.h"

#include <functional>

/// A highlight that is switched on and off (an interaction point, a sea-floor creature).
/// The base has no animation and finishes at once.
class HighlightAnimation : public engine::Behaviour, public IHighlightAnimation {
public:
    void TurnOn(std::function<void()> finish) override {
        if (finish) finish();
    }
    void TurnOff(std::function<void()> finish) override {
        if (finish) finish();
    }
    void ResetState() override {}

    void Start() override { ResetState(); }
};
