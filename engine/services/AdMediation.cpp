/*
 * Common part of an ad provider: it keeps the key, and turns provider callbacks into events on the
 * main thread. A provider calls a Deliver method, which copies its data into a queued task; when
 * that task runs, it raises the event of the matching ad format. Tasks whose object is gone by
 * then do nothing.
 */
#include "engine/services/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unspecified:
        return "Unspecified";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::AdLoadFailed:
        return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
        return "AdDisplayFailed";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
        return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    case AdErrorCode::NoActivity:
        return "NoActivity";
    case AdErrorCode::DontKeepActivitiesEnabled:
        return "DontKeepActivitiesEnabled";
    }
    // Reached only by a value outside the enum.
    return "Unspecified";
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::AppOpen:
        return "APPOPEN";
    }
    return "";
}

AdMediation::AdMediation(World& world) : world_(world) {}

// Destroying alive_ with the other members is what turns tasks still in the queue into no-ops.
AdMediation::~AdMediation() = default;

// With an empty key, ready is dropped without being called. Otherwise IsInitialized stays false
// until the queued task runs, and it is already true when ready is called.
void AdMediation::Initialize(const std::string& sdkKey, std::function<void()> ready) {
    if (sdkKey.empty()) {
        Log::Info("Ad mediation not started: no SDK key");
        return;
    }
    sdkKey_ = sdkKey;
    Log::Debug("Ad mediation starting"); // never with the key
    Deliver([this, ready = std::move(ready)] {
        initialized_ = true;
        if (ready) ready();
    });
}

void AdMediation::Deliver(std::function<void()> work) {
    // The task holds a weak token because work usually captures a raw this. The token tells
    // whether the object still exists; it does not keep it alive.
    std::weak_ptr<int> alive = alive_;
    world_.MainThread().Post([alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

// The info is copied, since the task outlives the caller's reference. Its format picks the event
// set, and an info whose format was left unset goes to Rewarded, the default in AdInfo.
void AdMediation::DeliverLoaded(const AdInfo& info) {
    Deliver([this, info] { Events(info.format).Loaded.Invoke(info.adUnitId, info); });
}

void AdMediation::DeliverLoadFailed(AdFormat format, const std::string& unitId, AdErrorCode code, std::string message) {
    // Listeners get a text even when the provider has none: NoFill with an empty message arrives
    // as "NoFill".
    AdError error{code, message.empty() ? AdErrorCodeName(code) : std::move(message)};
    Deliver([this, format, unitId, error] { Events(format).LoadFailed.Invoke(unitId, error); });
}

void AdMediation::DeliverDisplayed(const AdInfo& info) {
    Deliver([this, info] { Events(info.format).Displayed.Invoke(info.adUnitId, info); });
}

void AdMediation::DeliverDisplayFailed(const AdInfo& info, AdErrorCode code, std::string message) {
    AdError error{code, message.empty() ? AdErrorCodeName(code) : std::move(message)};
    Deliver([this, info, error] { Events(info.format).DisplayFailed.Invoke(info.adUnitId, error, info); });
}

void AdMediation::DeliverClicked(const AdInfo& info) {
    Deliver([this, info] { Events(info.format).Clicked.Invoke(info.adUnitId, info); });
}

void AdMediation::DeliverHidden(const AdInfo& info) {
    Deliver([this, info] { Events(info.format).Hidden.Invoke(info.adUnitId, info); });
}

void AdMediation::DeliverRevenuePaid(const AdInfo& info) {
    Deliver([this, info] { Events(info.format).RevenuePaid.Invoke(info.adUnitId, info); });
}

// The event set comes from info.format here too; nothing forces it to Rewarded.
void AdMediation::DeliverReward(const AdInfo& info, AdReward reward) {
    Deliver([this, info, reward] { Events(info.format).RewardReceived.Invoke(info.adUnitId, reward, info); });
}

} // namespace engine
