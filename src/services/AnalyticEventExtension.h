#pragma once

#include <string>

namespace API::LogEvent {

class AnalyticEventExtension {
public:
    /// The event name as sent: every run of characters other than ASCII letters and digits
    /// becomes one "_", and the whole is lower-cased ("Collect Nemo!" -> "collect_nemo_").
    static std::string ToAnalyticEvent(const std::string& name);
};

} // namespace API::LogEvent
