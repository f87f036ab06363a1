/*
 * Keeps one set of outside services per world and fills it with local implementations. Of creates
 * the set when it is absent, while Current only looks and may return null. InstallLocal reads the
 * optional settings first, because the remote values' source and the connection check depend on
 * them, and then replaces the members of the set.
 */
#include "src/services/GameServices.h"

#include "engine/assets/JsonRead.h"

#include "engine/core/Log.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConnectionCheck.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/PracticeAdMediation.h"
#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace API {

// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete service types, which the header only forward-declares.
GameServices::GameServices() = default;
GameServices::~GameServices() = default;

GameServices& GameServices::Of(engine::World& world) {
    if (GameServices* s = world.GetSystem<GameServices>()) return *s;
    return world.AddSystem<GameServices>();
}

GameServices* GameServices::Current() {
    engine::World* w = engine::World::Current();
    return w ? w->GetSystem<GameServices>() : nullptr;
}

namespace {

/// Optional settings of the stand-ins; a missing or unreadable file means none.
nlohmann::json ReadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nlohmann::json::object();
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::optional<nlohmann::json> parsed = engine::ParseJsonSafe<nlohmann::json>(text, file.filename().string());
    // Valid JSON that is not an object, such as [1, 2], is refused too, since the callers look
    // values up by key. A file that cannot be opened gives the same empty object, but without the
    // warning.
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warningf("Ignoring unreadable service settings {}", file.filename().string());
        return nlohmann::json::object();
    }
    return *parsed;
}

// A missing key and a value of another type, such as 5, both give an empty string. The type check
// comes first because get<std::string>() throws on a non-string.
std::string StringOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

GameServices& GameServices::InstallLocal(engine::World& world, const std::filesystem::path& dataDir, bool analytics) {
    GameServices& s = Of(world);
    const nlohmann::json settings = ReadSettings(dataDir / "services.json");

    engine::LocalRemoteConfig::Settings remote;
    std::error_code ec;
    // The error_code overload reports a failed check as false and does not throw. A non-empty
    // "remoteConfigSource" is applied afterwards, so it wins over the file in the data directory.
    if (std::filesystem::exists(dataDir / "remote_config.json", ec))
        remote.source = (dataDir / "remote_config.json").string();
    if (std::string source = StringOf(settings, "remoteConfigSource"); !source.empty()) remote.source = source;
    s.remoteConfig = std::make_unique<engine::LocalRemoteConfig>(world, std::move(remote));

    engine::PracticeAdMediation::Settings practice;
    practice.skipSeconds = 2.0f;
    s.ads = std::make_unique<engine::PracticeAdMediation>(world, practice);
    engine::JsonLinesAnalytics::Settings log{dataDir};
    log.enabled = analytics;
    // One journal object serves both interfaces, so analytics events and ad revenue share it. It
    // lives until both shared pointers have let go.
    auto journal = std::make_shared<engine::JsonLinesAnalytics>(std::move(log));
    s.analytics = journal;
    s.attribution = journal;
    s.connectionCheck = std::make_unique<engine::ConnectionCheck>(world, StringOf(settings, "connectionCheckUrl"));
    return s;
}

} // namespace API
