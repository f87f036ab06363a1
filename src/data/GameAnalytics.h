#pragma once

#include "engine/event/Event.h"

#include <string>
#include <utility>
#include <vector>

/// Where data records send their analytics events. The analytics logger (a higher folder)
/// listens to `OnLogEvent`; with no listener (no logger in the scene) events are dropped,
/// as the records expect.
class GameAnalytics {
public:
    /// Text parameters, in the order sent.
    using Params = std::vector<std::pair<std::string, std::string>>;

    /// Raised for every event a record logs; the name is not normalised yet.
    static inline engine::Event<const std::string&, const Params&> OnLogEvent;

    /// Whether anyone logs the events (the analytics logger exists).
    static bool Exists() { return OnLogEvent.HandlerCount() > 0; }
    static void LogEvent(const std::string& name, const Params& params = {}) { OnLogEvent.Invoke(name, params); }
};
