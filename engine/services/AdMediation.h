#pragma once
#include "engine/core/Color.h"
#include "engine/event/Event.h"
#include "engine/services/AdTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

/// The ad-mediation SDK as the game sees it. Every callback is delivered on the main thread
/// through the world's main-thread queue, at the earliest in the frame after the call.
class AdMediation {
public:
    /// Per-format callbacks; the first argument is the ad unit id.
    struct FormatEvents {
        Event<std::string, AdInfo> Loaded;
        Event<std::string, AdError> LoadFailed;
        Event<std::string, AdInfo> Displayed;
        Event<std::string, AdError, AdInfo> DisplayFailed;
        Event<std::string, AdInfo> Clicked;
        Event<std::string, AdInfo> Hidden;
        Event<std::string, AdInfo> RevenuePaid;
        /// Rewarded videos only.
        Event<std::string, AdReward, AdInfo> RewardReceived;
    };

    explicit AdMediation(World& world);
    virtual ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    /// Starts the SDK with the key from the settings; `ready` runs once it is up. The key is
    /// kept private and never written to the log. An empty key starts nothing.
    void Initialize(const std::string& sdkKey, std::function<void()> ready);
    bool IsInitialized() const { return initialized_; }

    FormatEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

    /// Interstitial, rewarded and app-open ads by unit id.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement = {}) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

protected:
    /// Runs `work` on the main thread at the start of the next frame, unless this is gone by then.
    void Deliver(std::function<void()> work);
    /// The key, for a provider that must hand it on; never log it.
    const std::string& SdkKey() const { return sdkKey_; }
    World& GetWorld() const { return world_; }

    void DeliverLoaded(const AdInfo& info);
    void DeliverLoadFailed(AdFormat format, const std::string& unitId, AdErrorCode code, std::string message = {});
    void DeliverDisplayed(const AdInfo& info);
    void DeliverDisplayFailed(const AdInfo& info, AdErrorCode code, std::string message = {});
    void DeliverClicked(const AdInfo& info);
    void DeliverHidden(const AdInfo& info);
    void DeliverRevenuePaid(const AdInfo& info);
    void DeliverReward(const AdInfo& info, AdReward reward);

private:
    World& world_;
    std::string sdkKey_;
    bool initialized_ = false;
    std::array<FormatEvents, 4> events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
