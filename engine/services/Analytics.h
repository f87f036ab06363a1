#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One event parameter: text, 64-bit integer or double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// An ad-revenue record for the attribution service.
struct AdRevenueRecord {
    std::string source; ///< the attribution service's id of the mediation SDK
    double revenue = 0.0;
    std::string currency = "USD";
    std::string network;
    std::string adUnit;
    std::string placement;
};

/// The analytics client as the game calls it.
class AnalyticsService {
public:
    static constexpr const char* kLoginEvent = "login";
    static constexpr const char* kSignUpMethodProperty = "sign_up_method";

    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;
    /// Parameters are sent in the order given.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

/// The attribution client as the game calls it.
class AttributionService {
public:
    static constexpr const char* kMediationSource = "mediation";

    virtual ~AttributionService() = default;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

} // namespace engine
