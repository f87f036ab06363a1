#pragma once

#include <functional>

/// A one-shot animation a feature plays when it opens; implemented by the UI animation components.
class ISingleAnimation {
public:
    virtual ~ISingleAnimation() = default;
    virtual void Play(std::function<void()> finish) = 0;
};
