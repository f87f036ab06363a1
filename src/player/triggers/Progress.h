#pragma once

#include "engine/core/Component.h"

#include <functional>

/// A visual timer that must run to its end while something waits for it (a fill, a growing mark).
class Progress : public engine::Behaviour {
public:
    /// Restarts from empty; `finish` runs when it completes (never once stopped).
    virtual void StartProgress(std::function<void()> finish) = 0;
    virtual void Stop() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
