#pragma once

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/services/AdTypes.h"
#include "src/core/Singleton.h"
#include "src/services/AdsSetting.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AdMediation;
}

namespace API::Ads {

/// The game's ad manager: the single place the game asks for rewarded videos, interstitials,
/// banners and app-open ads, over the world's ad mediation. Every answer to a caller comes on
/// the main thread one frame after the SDK's callback (or after the call, when nothing is
/// shown), exactly once. Its existence is what lets the game offer ads at all.
class AdManager : public BrivoExtension::Common::Singleton<AdManager> {
public:
    AdManager() { needDontDestroy = true; }

    /// The settings in force: the saved remote ones if any, else the ones set on the object.
    AdsSetting Setting;
    /// Remote key of the ad settings.
    std::string RemoteConfigKey = "test_android";
    /// When false no interstitial is ever loaded, so none is ever shown.
    bool isAutoLoadFull = true;
    /// Rewarded loads retried at once, in a row, after a failure.
    int maxRetryCount = 3;

    /// A caller asked for an ad: format ("interstitial" or "rewarded"), placement, an ad was ready.
    static inline engine::Event<const std::string&, const std::string&, bool> OnCallShowAds;
    /// An interstitial is on screen.
    static inline engine::Event<> OnInterShowed;
    /// A rewarded video is on screen.
    static inline engine::Event<> OnVideoShowed;
    /// Any format reported paid revenue.
    static inline engine::Event<const engine::AdInfo&> OnMediationAdsRevenuePaid;

    /// Shows a rewarded video; `callback(true)` when the reward was earned, `callback(false)` when
    /// no video was ready, it failed to show or was closed early. Always one frame later, once.
    void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
    /// Shows an interstitial when the pacing allows and one is ready; `callback(shown)` runs
    /// when it closed, or one frame later when none was shown. For the interstitial pacing only.
    void ShowFull(const std::string& location, std::function<void(bool shown)> callback);
    /// Shows an app-open ad if one is ready; `callback` runs when it closed, or one frame later.
    void ShowAppOpen(const std::string& pos, std::function<void()> callback);
    void ShowBanner();
    /// Hides the banner now, or keeps it from showing once the SDK is ready.
    void HideBanner();
    /// Counts the interstitial gap from now.
    void ResetShowFullTime();

    /// The SDK is ready and the settings' minimum gap since the last interstitial has passed.
    bool CanShowFull() const;
    bool CanRequestFull() const { return numClickFull < Setting.MaxClickFull; }
    bool CanRequestVideo() const { return numClickReward < Setting.MaxClickVideo; }
    bool IsInterReady() const;
    bool IsRewardedReady() const;
    bool useAOA() const { return Setting.useAOA(); }
    bool IsAdsInited() const { return isAdsInited; }
    /// The player left the game because of an ad (a show or a click).
    bool IsAdsLeaveApp() const { return isAdsLeaveApp; }
    bool IsHideBanner() const { return isHideBanner; }
    int NumClickBanner() const { return numClickBanner; }

    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void SetUp() override;

private:
    friend struct AdManagerRoutines;
    engine::AdMediation* Mediation() const;
    double Now() const;
    void LoadSettings();
    void OnRemoteFetched();
    void InitAds();
    void OnAdsReady();
    void Subscribe(engine::AdMediation& ads);
    /// Runs `work` on the main thread in the next frame, while this manager lives.
    void NextFrame(std::function<void(AdManager&)> work);

    void RequestRewardBasedVideo();
    void ScheduleRewardedComplete();
    void OnRewardedLoadFailed(const engine::AdError& error);

    void RequestFull();
    void ScheduleFullClosed(bool shown);
    void OnFullLoadFailed();

    void RequestBanner();
    void OnBannerClicked();

    void RequestAppOpen();
    void OnAppOpenLoaded();
    void ScheduleAppOpenClosed();

    bool isHideBanner = false;
    bool isAdsInited = false;
    bool isAdsLeaveApp = false;
    float timeFirstLoadAOA = 0.0f;
    int numClickBanner = 0;
    int numClickFull = 0;
    int numClickReward = 0;
    bool bannerLoaded = false;
    int curRetryFull = 0;
    int curRetryAOA = 0;
    double lastTimeShowFull = 0.0;
    double lastTimeShowFullBefore = 0.0;
    std::function<void(bool)> OnFullClosed;
    bool showFirstOpen = false;
    std::function<void()> OnAOAClosed;
    bool triggerCompleteMethod = false;
    bool rewardEarned = false;
    int currentRetryRewardedVideo = 0;
    std::function<void(bool)> OnCompleteMethod;
    bool started = false;

    engine::Subscription fetchSub;
    std::vector<engine::Subscription> adSubs;
};

} // namespace API::Ads
