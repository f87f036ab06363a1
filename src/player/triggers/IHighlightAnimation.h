#pragma once

#include <functional>

/// The highlight pulse of an interaction point; implemented by the UI animation components.
class IHighlightAnimation {
public:
    virtual ~IHighlightAnimation() = default;
    virtual void TurnOn(std::function<void()> finish) = 0;
    virtual void TurnOff(std::function<void()> finish) = 0;
    virtual void ResetState() = 0;
};
