/*
 * Runs one fetch of remote values per manager and copies the result into bound objects. Init
 * starts a time-out and a dependency check; a passed check leads to InitDefaultValues, which hands
 * over the defaults and then fetches. Success, failure and time-out all end in FetchComplete,
 * where fetchEnded lets just the first of them count. Client callbacks also hold a weak reference
 * to alive, so one that arrives after the manager's destruction does nothing.
 */
#include "src/services/RemoteConfigManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Routine.h"
#include "engine/services/LocalRemoteConfig.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <variant>

namespace API::RemoteConfig {

struct RemoteConfigRoutines {
    // Takes a Ref instead of a raw pointer because the manager can be destroyed during the wait;
    // Get is checked for null after it.
    static engine::Routine Timeout(engine::Ref<RemoteConfigManager> self, float seconds) {
        co_await engine::Wait::RealSeconds(seconds);
        RemoteConfigManager* m = self.Get();
        if (!m || m->fetchEnded) co_return;
        engine::Log::Warning("Cloud fetch timed out; using the defaults");
        m->FetchComplete(false);
    }
};

void RemoteConfigManager::Start() {
    Init();
}

engine::RemoteConfig* RemoteConfigManager::Client() {
    // The service is looked up on each call, so one installed later takes precedence over the
    // local client made earlier.
    if (GameServices* s = GameServices::Current())
        if (s->remoteConfig) return s->remoteConfig.get();
    if (!ownClient) {
        // No service installed (tests, tools): the registered defaults are all there is.
        ownClient = std::make_unique<engine::LocalRemoteConfig>(GetWorld(), engine::LocalRemoteConfig::Settings{});
    }
    return ownClient.get();
}

void RemoteConfigManager::AddDefault(const std::string& key, engine::RemoteDefault value) {
    // try_emplace leaves an existing entry alone, so the first registration of a key wins: if two
    // bound fields share a key with 3 and 5, the default is the 3 registered first.
    defaults.try_emplace(key, std::move(value));
}

void RemoteConfigManager::SetDefault(const std::string& key, engine::RemoteDefault value) {
    if (!defaults.try_emplace(key, std::move(value)).second)
        engine::Log::Errorf("Remote default '{}' is already registered", key);
}

void RemoteConfigManager::Bind(engine::Component& target) {
    auto* bindable = dynamic_cast<IRemoteBindable*>(&target);
    if (!bindable) {
        engine::Log::Errorf("'{}' has no remote values to bind", target.Name());
        return;
    }
    // FetchComplete walks this list once, so a target has to be bound before the fetch ends to
    // have its fields written.
    bindingTargets.emplace_back(&target);
    for (const RemoteValueAttribute& f : bindable->RemoteFields()) {
        std::visit(
            [&](auto* field) {
                using F = std::remove_pointer_t<decltype(field)>;
                // int is widened to 64 bits and float to double for the default; SetRemoteDatas
                // narrows them again on the way back.
                if constexpr (std::is_same_v<F, bool>)
                    AddDefault(f.Key, *field);
                else if constexpr (std::is_same_v<F, int>)
                    AddDefault(f.Key, static_cast<std::int64_t>(*field));
                else if constexpr (std::is_same_v<F, float>)
                    AddDefault(f.Key, static_cast<double>(*field));
                else
                    AddDefault(f.Key, *field);
            },
            f.field);
    }
    // Comes after the loop so that this target's defaults are in the map before the first Init can
    // hand the map to the client.
    Init();
}

void RemoteConfigManager::Init() {
    if (initilized) return;
    // Start and each Bind arrive here; the flag keeps later calls from starting a second check and
    // fetch.
    initilized = true;
    if (gameObject().ActiveInHierarchy())
        StartRoutine(RemoteConfigRoutines::Timeout(engine::Ref<RemoteConfigManager>(this), fetchTimeout));
    // The member alive is the sole lasting owner of this int, so the weak pointer expires with the
    // manager. The callbacks must test it before they touch any member through this.
    std::weak_ptr<int> guard = alive;
    Client()->CheckAndFixDependencies([this, guard](engine::DependencyStatus status) {
        // fetchEnded is already true here when the time-out came first; a late answer is then
        // dropped instead of applying values twice.
        if (!guard.lock() || fetchEnded) return;
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error("CloudInitFalse");
            FetchComplete(false);
            return;
        }
        InitDefaultValues();
    });
}

void RemoteConfigManager::InitDefaultValues() {
    // Added last, so a default registered earlier for the same key is kept instead of the saved
    // text.
    AddDefault(adConfigKey, engine::Prefs().GetString("Settings"));
    std::weak_ptr<int> guard = alive;
    Client()->SetDefaults(defaults, [this, guard] {
        if (!guard.lock() || fetchEnded) return;
        // The fetch starts from the completion callback of SetDefaults, so the defaults are in
        // place before any result arrives. The guard is tested again inside, since time passes
        // between the two callbacks.
        Client()->Fetch([this, guard](engine::FetchResult result) {
            if (!guard.lock() || fetchEnded) return;
            // The error text may carry the source address; it stays out of the log.
            if (!result.success) engine::Log::Warning("Cloud fetch failed; using the defaults");
            FetchComplete(result.success);
        });
    });
}

// Matches the ad key exactly, then searches the lowercased key for telling words. The search is
// deliberately broad: "MonkeySpeed" contains "key" and is hidden too, which costs no more than a
// log detail.
bool RemoteConfigManager::IsSecretKey(const std::string& key) const {
    if (key == adConfigKey) return true;
    std::string k = key;
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"key", "secret", "token", "password", "sdk", "auth"})
        if (k.find(word) != std::string::npos) return true;
    return false;
}

void RemoteConfigManager::FetchComplete(bool success) {
    if (fetchEnded) return;
    // Set before any other work, so a call that comes back in from a listener returns at the check
    // above.
    fetchEnded = true;
    fetchSucceeded = success;
    engine::RemoteConfig* client = Client();
    // Detail for the log file (debug level), not for the console at every start.
    engine::Log::Debug("===========");
    engine::Log::Debug("Cloud Fetch Complete: ");
    for (const auto& [key, value] : client->AllValues())
        engine::Log::Debug(key + ": " + (IsSecretKey(key) ? std::string("(not shown)") : value.StringValue()));
    engine::Log::Debug("===========");

    // A target destroyed since Bind gives a null Ref and is skipped. Fields are written before the
    // event is raised, so listeners already read the new values.
    for (auto& ref : bindingTargets)
        if (auto* target = dynamic_cast<IRemoteBindable*>(ref.Get())) SetRemoteDatas(*target);

    // An exception from a listener is logged and stops here, so the flag below is still set.
    try {
        OnFetchComplete();
    } catch (const std::exception& e) {
        engine::Log::Errorf("A fetch-complete listener failed: {}", e.what());
    } catch (...) {
        engine::Log::Error("A fetch-complete listener failed");
    }
    // Set after the listeners have run: a listener that asks IsFetchedDatas during the event still
    // gets false, while FetchSucceeded already has its final value.
    isFetchedDatas = true;
}

void RemoteConfigManager::SetRemoteDatas(IRemoteBindable& target) {
    engine::RemoteConfig* client = Client();
    for (const RemoteValueAttribute& f : target.RemoteFields()) {
        engine::RemoteValue v = client->GetValue(f.Key);
        if (v.Source() == engine::ValueSource::Static) continue; // no value at all: keep the field's own
        std::visit(
            [&](auto* field) {
                using F = std::remove_pointer_t<decltype(field)>;
                // The static type of the field chooses the conversion; numbers use the helper's
                // narrowing, so a bound int equals what GetInt returns for the same value.
                if constexpr (std::is_same_v<F, bool>)
                    *field = v.BooleanValue();
                else if constexpr (std::is_same_v<F, int>)
                    *field = RemoteConfigHelper::NarrowInt(v);
                else if constexpr (std::is_same_v<F, float>)
                    *field = RemoteConfigHelper::NarrowFloat(v);
                else
                    *field = v.StringValue();
            },
            f.field);
    }
}

} // namespace API::RemoteConfig
