#pragma once

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"

/// Test helpers in the developer panel: money, a level, and requests the folders that own the
/// answer carry out (the tank manager breaks a tank, the diver's side adds creatures and
/// unlocks everything). A request nobody listens to is reported in the panel.
class DebugCheats {
public:
    /// The panel section; it lives as long as the returned token.
    [[nodiscard]] static engine::Subscription Install();

    static inline engine::Event<> OnBreakTank;
    static inline engine::Event<> OnAddCreatures;
    static inline engine::Event<> OnUnlockAll;
    /// Completes and saves every tutorial; the map's tutorial manager answers it.
    static inline engine::Event<> OnSkipTutorial;
};
