#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/services/RemoteConfig.h"
#include "src/core/Singleton.h"
#include "src/services/RemoteValueAttribute.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace API::RemoteConfig {

/// Starts the remote-values client, registers the bound objects' values as defaults,
/// fetches once per start, writes the values into the bound fields and announces the end.
/// A fetch that fails, never answers or cannot start still ends, with the defaults.
class RemoteConfigManager : public BrivoExtension::Common::Singleton<RemoteConfigManager> {
public:
    bool autoInit = true;
    /// Remote key of the ad settings (set by the ad manager); its default is the saved "Settings" text.
    std::string adConfigKey = "test_android";
    /// Real seconds after which a fetch (dependency check included) that has not answered counts as failed.
    float fetchTimeout = 5.0f;

    /// Raised once after the values have been applied.
    static inline engine::Event<> OnFetchComplete;

    bool IsFetchedDatas() const { return isFetchedDatas; }
    /// Whether the values came from a fetch that worked (false after a failure or time-out).
    bool FetchSucceeded() const { return fetchSucceeded; }

    /// Registers an object whose marked fields get remote values; their current values become
    /// the defaults (while the defaults have not been handed over yet). Starts Init.
    void Bind(engine::Component& target);
    void Init();
    /// Adds only when the key is not present yet.
    void AddDefault(const std::string& key, engine::RemoteDefault value);
    /// Adds a new key; a key already present is reported and keeps its first value.
    void SetDefault(const std::string& key, engine::RemoteDefault value);
    const std::map<std::string, engine::RemoteDefault>& Defaults() const { return defaults; }

    /// The client in use (the world's service, or a local one with defaults only).
    engine::RemoteConfig* Client();

    /// Keys whose values are never written to the log.
    bool IsSecretKey(const std::string& key) const;

    void Start() override;

private:
    friend struct RemoteConfigRoutines;
    void InitDefaultValues();
    void FetchComplete(bool success);
    void SetRemoteDatas(IRemoteBindable& target);

    bool isFetchedDatas = false;
    bool fetchSucceeded = false;
    bool initilized = false;
    bool fetchEnded = false;
    std::map<std::string, engine::RemoteDefault> defaults;
    std::vector<engine::Ref<engine::Component>> bindingTargets;
    std::unique_ptr<engine::RemoteConfig> ownClient;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace API::RemoteConfig
