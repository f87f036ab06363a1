/*
 * Plays the remote configuration service from its public fields, counting dependency checks and
 * fetches as they are made.
 */
#include "engine/services/FakeRemoteConfig.h"

namespace engine {

void FakeRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks_;
    Deliver([this, done = std::move(done)] {
        if (done) done(dependencies);
    });
}

void FakeRemoteConfig::SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) {
    defaults_ = defaults;
    RemoteConfig::SetDefaults(defaults, std::move(done));
}

void FakeRemoteConfig::Fetch(std::function<void(FetchResult)> done) {
    ++fetches_;
    // The fetch is counted, but done is dropped.
    if (fetchMode == FetchMode::NeverAnswers) return;
    Deliver([this, done = std::move(done)] {
        // The mode is read again on delivery, so a change made after the call still decides the
        // outcome.
        bool ok = fetchMode == FetchMode::Succeeds;
        if (ok) SetFetched(server);
        if (done) done(FetchResult{ok, ok ? std::string() : "fetch failed"});
    });
}

} // namespace engine
