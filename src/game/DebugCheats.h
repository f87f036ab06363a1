#pragma once

#include "engine/event/Subscription.h"

/// Test helpers in the developer panel: add money, add a level.
class DebugCheats {
public:
    /// The panel section; it lives as long as the returned token.
    [[nodiscard]] static engine::Subscription Install();
};
