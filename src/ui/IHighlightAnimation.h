#pragma once

#include <functional>

/// The highlight pulse of an interaction point or a creature; the UI animation components
/// (HighlightAnimation and its kinds) implement it.
class IHighlightAnimation {
public:
    virtual ~IHighlightAnimation() = default;
    virtual void TurnOn(std::function<void()> finish) = 0;
    virtual void TurnOff(std::function<void()> finish) = 0;
    virtual void ResetState() = 0;
};
