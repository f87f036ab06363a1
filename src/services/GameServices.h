#pragma once

#include "engine/core/World.h"

#include <filesystem>
#include <memory>

namespace engine {
class AdMediation;
class AnalyticsService;
class AttributionService;
class ConnectionCheck;
class RemoteConfig;
} // namespace engine

namespace API {

/// The outside services of one world (ad mediation, remote values, analytics, the
/// connection check). The app installs them; tests install fakes. Any may be missing.
class GameServices : public engine::WorldSystem {
public:
    GameServices();
    ~GameServices() override;

    /// The world's services; an empty set is added on first use.
    static GameServices& Of(engine::World& world);
    /// The current world's services, or null when no world runs or none were added.
    static GameServices* Current();

    /// The local stand-ins: practice ads, remote values from the bundled defaults (plus the
    /// optional "remote_config.json" in the data dir), analytics to a JSON-lines file in the
    /// data dir (none at all when `analytics` is false), and a connection check against the URL
    /// in the optional "services.json".
    static GameServices& InstallLocal(engine::World& world, const std::filesystem::path& dataDir,
                                      bool analytics = true);

    std::unique_ptr<engine::RemoteConfig> remoteConfig;
    std::unique_ptr<engine::AdMediation> ads;
    std::shared_ptr<engine::AnalyticsService> analytics;
    std::shared_ptr<engine::AttributionService> attribution;
    std::unique_ptr<engine::ConnectionCheck> connectionCheck;
};

} // namespace API
