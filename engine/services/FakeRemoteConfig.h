#pragma once
#include "engine/services/RemoteConfig.h"

#include <map>
#include <string>

namespace engine {

/// A remote-configuration client for tests: answers with `server` values, or fails, or
/// never answers, as told.
class FakeRemoteConfig : public RemoteConfig {
public:
    enum class FetchMode { Succeeds, Fails, NeverAnswers };

    using RemoteConfig::RemoteConfig;

    DependencyStatus dependencies = DependencyStatus::Available;
    FetchMode fetchMode = FetchMode::Succeeds;
    /// What a successful fetch returns, as text.
    std::map<std::string, std::string> server;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) override;
    void Fetch(std::function<void(FetchResult)> done) override;

    int DependencyChecks() const { return dependencyChecks_; }
    int Fetches() const { return fetches_; }
    /// The defaults as last handed over.
    const std::map<std::string, RemoteDefault>& Defaults() const { return defaults_; }

private:
    int dependencyChecks_ = 0;
    int fetches_ = 0;
    std::map<std::string, RemoteDefault> defaults_;
};

} // namespace engine
