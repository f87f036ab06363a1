/*
 * Stores the arguments of each call in public fields that a test can read directly. Events, user
 * properties and revenue records pile up in call order, while the two settings hold just the last
 * value given.
 */
#pragma once
#include "engine/services/Analytics.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Keeps every analytics and attribution call, for tests.
class RecordingAnalytics : public AnalyticsService, public AttributionService {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties.emplace_back(name, value);
    }
    void SetSessionTimeout(double seconds) override { sessionTimeout = seconds; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override {
        events.push_back({name, parameters});
    }
    void TrackAdRevenue(const AdRevenueRecord& record) override { revenue.push_back(record); }

    /// Names of the logged events, in order.
    std::vector<std::string> EventNames() const;

    // Does not gate the recording: calls made while this is false are kept too.
    bool collectionEnabled = false;
    double sessionTimeout = 0.0;
    // A list rather than a map, so setting the same property twice leaves two entries.
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<LoggedEvent> events;
    std::vector<AdRevenueRecord> revenue;
};

} // namespace engine
