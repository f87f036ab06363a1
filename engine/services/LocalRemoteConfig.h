#pragma once
#include "engine/event/Subscription.h"
#include "engine/services/HttpGet.h"
#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Remote values served locally: the bundled defaults, overlaid by a JSON object read from
/// a local file or fetched over http(s), whichever the setting names. A fetch that does
/// not end within the timeout (real seconds, on the world's unscaled clock) fails.
class LocalRemoteConfig : public RemoteConfig {
public:
    struct Settings {
        /// The values the stand-in "server" always has.
        nlohmann::json bundled = nlohmann::json::object();
        /// A JSON file path or an "http://" or "https://" URL; empty serves the bundled values only.
        std::string source;
        double fetchTimeoutSeconds = 10.0;
    };

    LocalRemoteConfig(World& world, Settings settings);
    ~LocalRemoteConfig() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(std::function<void(FetchResult)> done) override;

    /// Reads a JSON object into key → text (strings as they are, other values as JSON).
    static bool ParseValues(const std::string& text, std::map<std::string, std::string>& out, std::string& error);
    static void AddValues(const nlohmann::json& object, std::map<std::string, std::string>& out);

private:
    void Finish(unsigned fetch, bool success, std::string error, std::map<std::string, std::string> values);
    void Tick(float dt);

    Settings settings_;
    std::vector<std::function<void(FetchResult)>> waiting_;
    std::unique_ptr<HttpGet> http_;
    unsigned fetch_ = 0;
    bool fetching_ = false;
    double elapsed_ = 0.0;
    Subscription tick_;
};

} // namespace engine
