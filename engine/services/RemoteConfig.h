#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class World;

/// Result of the client's dependency check; only Available lets the client work.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

/// Where a value came from: nowhere (type default), a registered default, or the fetch.
enum class ValueSource { Static, Default, Remote };

/// One remote value, kept as text and read as the type the caller asks for.
class RemoteValue {
public:
    RemoteValue() = default;
    RemoteValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    /// "true", "1", "yes", "on" (any case) are true; everything else false.
    bool BooleanValue() const;
    /// 0 when the text is not a whole number.
    std::int64_t LongValue() const;
    /// 0 when the text is not a finite number.
    double DoubleValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;

struct FetchResult {
    bool success = false;
    std::string error;
};

/// A remote-configuration client. Every continuation runs on the main thread, at the
/// earliest in the frame after the call. Reads see the last successful fetch over the defaults.
class RemoteConfig {
public:
    explicit RemoteConfig(World& world);
    virtual ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    /// Replaces the defaults.
    virtual void SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done);
    /// Fetches the values now (no cache); `done` runs whether it worked or not.
    virtual void Fetch(std::function<void(FetchResult)> done) = 0;

    RemoteValue GetValue(const std::string& key) const;
    /// Every key with a value, defaults and fetched, in key order.
    std::vector<std::pair<std::string, RemoteValue>> AllValues() const;
    bool GetBool(const std::string& key) const { return GetValue(key).BooleanValue(); }
    std::int64_t GetLong(const std::string& key) const { return GetValue(key).LongValue(); }
    double GetDouble(const std::string& key) const { return GetValue(key).DoubleValue(); }
    std::string GetString(const std::string& key) const { return GetValue(key).StringValue(); }

    static std::string ToText(const RemoteDefault& value);

protected:
    /// Runs `work` on the main thread at the start of the next frame, unless this is gone by then.
    void Deliver(std::function<void()> work);
    void SetFetched(std::map<std::string, std::string> values) { fetched_ = std::move(values); }
    World& GetWorld() const { return world_; }

private:
    World& world_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
