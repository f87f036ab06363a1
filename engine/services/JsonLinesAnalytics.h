#pragma once
#include "engine/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

/// Analytics and attribution written locally, one JSON object a line, to a file in the
/// data dir:
///   {"kind":"event","name":"level_win","params":[{"name":"level","value":3}]}
///   {"kind":"user_property","name":"sign_up_method","value":"Google"}
///   {"kind":"session_timeout","seconds":1800}
///   {"kind":"ad_revenue","source":"mediation","revenue":0.01,"currency":"USD",...}
/// Integers and doubles keep their type ("value":3 vs "value":3.0).
class JsonLinesAnalytics : public AnalyticsService, public AttributionService {
public:
    struct Settings {
        std::filesystem::path dataDir;
        std::string fileName = "analytics.jsonl";
        /// The player's opt-in; on by default because nothing leaves the machine.
        bool enabled = true;
    };

    explicit JsonLinesAnalytics(Settings settings);

    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeout(double seconds) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    void Write(const std::string& line);

    Settings settings_;
    std::filesystem::path path_;
    std::ofstream out_;
    bool collecting_ = true;
    bool failed_ = false;
};

} // namespace engine
