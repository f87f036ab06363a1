#pragma once

#include "engine/core/Component.h"

#include <functional>

/// A one-shot animation; `finish` runs when it ends.
class SingleAnimation : public engine::Behaviour {
public:
    virtual void Play(std::function<void()> finish) {
        if (finish) finish();
    }
};
