/*
 * Holds named settings as text in two layers, registered defaults and fetched values, and turns
 * that text into a typed value only when it is read. SetDefaults converts typed defaults through
 * ToText and swaps them in on a later main-thread step, while a subclass fills the fetched layer
 * through SetFetched. Lookups consult the fetched layer before the defaults. Malformed text never
 * raises an error; the typed readers fall back to false or zero instead.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "";
}

namespace {
std::string Trimmed(const std::string& s) {
    // Text of only whitespace has no first character to keep, so it becomes empty. For "  42\n", b
    // is 2 and e is 3, which keeps the two characters "42".
    auto b = s.find_first_not_of(" \t\r\n");
    auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
} // namespace

bool RemoteValue::BooleanValue() const {
    std::string t = Trimmed(text_);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

std::int64_t RemoteValue::LongValue() const {
    std::string t = Trimmed(text_);
    std::int64_t v = 0;
    // The number must use up the whole text: "12abc" stops early and gives 0, as does a value too
    // large for 64 bits. from_chars also rejects a leading plus sign.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

double RemoteValue::DoubleValue() const {
    std::string t = Trimmed(text_);
    double v = 0.0;
    // from_chars ignores the locale, so the decimal separator is a point everywhere; "1,5" stops
    // at the comma and reads as 0.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // "inf" and "nan" parse, but no tuning value can use them.
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v) ? v : 0.0;
}

RemoteConfig::RemoteConfig(World& world) : world_(world) {}

RemoteConfig::~RemoteConfig() = default;

std::string RemoteConfig::ToText(const RemoteDefault& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // fmt writes the shortest text that parses back to the same double, so DoubleValue returns
        // the default unchanged.
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

void RemoteConfig::SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) {
    std::map<std::string, std::string> texts;
    for (auto& [k, v] : defaults)
        texts[k] = ToText(v);
    // The texts are converted before posting, so the caller's map need not outlive the call. Until
    // the work runs, reads still see the old defaults; `done` runs after the swap and sees the new
    // ones.
    Deliver([this, texts = std::move(texts), done = std::move(done)]() mutable {
        defaults_ = std::move(texts);
        if (done) done();
    });
}

RemoteValue RemoteConfig::GetValue(const std::string& key) const {
    // Presence decides, not content: a fetched empty string still hides the default.
    if (auto it = fetched_.find(key); it != fetched_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
}

std::vector<std::pair<std::string, RemoteValue>> RemoteConfig::AllValues() const {
    // Fetched entries are written second so they replace defaults under the same key, and the map
    // supplies the key order.
    std::map<std::string, RemoteValue> all;
    for (auto& [k, v] : defaults_)
        all[k] = RemoteValue(v, ValueSource::Default);
    for (auto& [k, v] : fetched_)
        all[k] = RemoteValue(v, ValueSource::Remote);
    return {all.begin(), all.end()};
}

void RemoteConfig::Deliver(std::function<void()> work) {
    // The weak pointer expires when this object's alive_ member is destroyed. It is checked when
    // the work runs, not when it is posted, so a captured `this` is not used after destruction.
    std::weak_ptr<int> alive = alive_;
    world_.MainThread().Post([alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

} // namespace engine
