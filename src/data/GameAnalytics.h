#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Where data records send their analytics events; the analytics logger installs the sink.
/// Without a sink (no logger in the scene) events are dropped, as the records expect.
class GameAnalytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using Sink = std::function<void(const std::string& name, const Params& params)>;

    static void SetSink(Sink sink) { sink_() = std::move(sink); }
    static bool Exists() { return static_cast<bool>(sink_()); }
    static void LogEvent(const std::string& name, const Params& params = {}) {
        if (sink_()) sink_()(name, params);
    }

private:
    static Sink& sink_() {
        static Sink s;
        return s;
    }
};
