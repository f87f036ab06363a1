/*
 * Loads and shows rewarded, interstitial, banner and app-open ads through one mediation service,
 * and tells callers how a show ended. Start reads the saved settings, subscribes to the service's
 * events and initializes it; OnAdsReady then requests the first ads and opens the manager for
 * showing. A show stores the caller's callback, and the ad events schedule its answer for the next
 * frame. Taking the callback out of its slot before calling it keeps the answer to one per show.
 * Fetched settings replace the current ones and are saved for the next start.
 */
#include "src/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/services/AdMediation.h"
#include "src/services/AdSavedSettings.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigHelper.h"
#include "src/services/RemoteConfigManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace API::Ads {

using engine::AdFormat;
using engine::Log;

// The routines take a Ref instead of a plain pointer because the manager can be gone when the wait
// ends; they then stop without doing anything. The work function is taken by value so that it
// lives in the coroutine across the wait.
struct AdManagerRoutines {
    static engine::Routine NextFrame(engine::Ref<AdManager> self, std::function<void(AdManager&)> work) {
        co_await engine::Wait::NextFrame();
        AdManager* m = self.Get();
        if (!m) co_return;
        work(*m);
    }
    static engine::Routine RetryLater(engine::Ref<AdManager> self, double seconds, AdFormat format) {
        co_await engine::Wait::RealSeconds(seconds);
        AdManager* m = self.Get();
        if (!m) co_return;
        // Just two formats are told apart: whatever is not an interstitial asks for an app-open
        // ad.
        if (format == AdFormat::Interstitial)
            m->RequestFull();
        else
            m->RequestAppOpen();
    }
};

namespace {
/// 2, 4, 8, ... 64 seconds.
double RetryDelay(int retry) {
    // The count is clamped to 1 to 6 before the power: a retry of 0 waits 2 seconds like the
    // first, and a retry of 9 waits 64 like the sixth.
    return std::pow(2.0, std::min(6, std::max(1, retry)));
}
} // namespace

// Looked up at each call and null while the game services or their ad service are absent, so
// callers check the result or rely on a readiness test that did.
engine::AdMediation* AdManager::Mediation() const {
    GameServices* s = GameServices::Current();
    return s ? s->ads.get() : nullptr;
}

// Unscaled time, so the gaps between ads do not stretch or shrink with the game's time scale.
double AdManager::Now() const {
    return GetWorld().Clock().unscaledTime;
}

void AdManager::NextFrame(std::function<void(AdManager&)> work) {
    StartRoutine(AdManagerRoutines::NextFrame(engine::Ref<AdManager>(this), std::move(work)));
}

void AdManager::SetUp() {
    // Before the remote-values manager hands over its defaults, which include our key's.
    if (auto* remote = RemoteConfig::RemoteConfigManager::Ins()) remote->adConfigKey = RemoteConfigKey;
    // Subscribed before Start so that later fetches are heard; one that completes before Start is
    // ignored by the handler and picked up at the end of Start.
    fetchSub = RemoteConfig::RemoteConfigManager::OnFetchComplete.Subscribe([this] { OnRemoteFetched(); });
}

void AdManager::Start() {
    started = true;
    // The remote-values manager registers our key's default from the saved settings.
    if (auto* remote = RemoteConfig::RemoteConfigManager::Ins()) remote->adConfigKey = RemoteConfigKey;
    // Settings have to be read before InitAds, which uses their SDK key and interstitial gap.
    // Fetched values are applied after it, so a new SDK key reaches Initialize through the saved
    // record at the next start.
    LoadSettings();
    InitAds();
    if (auto* remote = RemoteConfig::RemoteConfigManager::Ins(); remote && remote->IsFetchedDatas()) OnRemoteFetched();
}

void AdManager::LoadSettings() {
    const std::string saved = AdSavedSettings::Settings();
    if (saved.empty()) return;
    std::string error;
    if (auto s = AdsSetting::FromJson(saved, Setting, &error))
        Setting = std::move(*s);
    else
        Log::Warningf("Saved ad settings unreadable, keeping the built-in ones ({})", error);
}

void AdManager::OnRemoteFetched() {
    if (!started) return; // Start reads the saved settings and comes back here
    std::string value = RemoteConfig::RemoteConfigHelper::GetString(RemoteConfigKey);
    // Carriage returns are removed from both texts, so a difference in line endings alone does not
    // count as new settings.
    value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
    if (value.empty()) {
        Log::Debug("Key " + RemoteConfigKey + ": ");
        LoadSettings();
        return;
    }
    std::string saved = AdSavedSettings::Settings();
    saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
    if (value == saved) { // the default: the saved record, read at start already
        Log::Debug("Key " + RemoteConfigKey + ": " + Setting.ToLogText());
        return;
    }
    std::string error;
    std::optional<AdsSetting> s = AdsSetting::FromJson(value, Setting, &error);
    if (!s) {
        Log::Warningf("Remote ad settings under '{}' unreadable, keeping the current ones ({})", RemoteConfigKey,
                      error);
        return;
    }
    Setting = std::move(*s);
    Log::Debug("Key " + RemoteConfigKey + ": " + Setting.ToLogText());
    // Saves the parsed settings written out again, not the fetched text. A fetched text that
    // differs only in layout therefore fails the comparison above and is parsed and saved once
    // more.
    AdSavedSettings::SetSettings(Setting.ToJson());
}

void AdManager::InitAds() {
    Log::Debug("InitAds");
    // Backdated by one full gap so the first interstitial need not wait: with a gap of 30 at time
    // 5 the stamp is -25, and 5 - (-25) already reaches 30.
    lastTimeShowFull = Now() - Setting.TimeBetweenShowFull;
    Log::Debug("AdsInited");
    engine::AdMediation* ads = Mediation();
    // Without a key or a service isAdsInited stays false, and rewarded and interstitial calls are
    // answered with false.
    if (Setting.SDK_KEY_MEDIATION.empty() || !ads) return;
    // Handlers are attached before Initialize so that events raised during it are not missed.
    Subscribe(*ads);
    engine::Ref<AdManager> self(this);
    ads->Initialize(Setting.SDK_KEY_MEDIATION, [self] {
        if (AdManager* m = self.Get()) m->OnAdsReady();
    });
}

// The requests test the service's own initialized state, so they work although isAdsInited is set
// last. A HideBanner call made before this point has set isHideBanner, which keeps the start
// banner away.
void AdManager::OnAdsReady() {
    RequestRewardBasedVideo();
    if (isAutoLoadFull) RequestFull();
    RequestBanner();
    if (Setting.IsBannerInStart && !isHideBanner) {
        Log::Debug("IsBannerInStart");
        ShowBanner();
    }
    if (useAOA()) RequestAppOpen();
    isAdsInited = true;
}

void AdManager::Subscribe(engine::AdMediation& ads) {
    adSubs.clear();
    auto& rw = ads.Events(AdFormat::Rewarded);
    // A successful load gives the next failures their full number of retries again.
    adSubs.push_back(rw.Loaded.Subscribe([this](std::string, engine::AdInfo) { currentRetryRewardedVideo = 0; }));
    adSubs.push_back(rw.LoadFailed.Subscribe([this](std::string, engine::AdError e) { OnRewardedLoadFailed(e); }));
    adSubs.push_back(rw.Displayed.Subscribe([this](std::string, engine::AdInfo) {
        OnVideoShowed();
        Log::Info("ShowReward");
    }));
    adSubs.push_back(rw.DisplayFailed.Subscribe([this](std::string, engine::AdError e, engine::AdInfo) {
        Log::Info(std::string("Rewarded ad failed to display with error code: ") + engine::AdErrorCodeName(e.code));
        RequestRewardBasedVideo();
        // The caller still gets its answer: no reward.
        ScheduleRewardedComplete();
    }));
    adSubs.push_back(rw.Clicked.Subscribe([this](std::string, engine::AdInfo) {
        isAdsLeaveApp = true;
        ++numClickReward;
    }));
    // The reward can arrive before the ad closes. Clearing triggerCompleteMethod keeps Hidden from
    // scheduling a second answer, and rewardEarned is what the scheduled answer will report.
    adSubs.push_back(rw.RewardReceived.Subscribe([this](std::string, engine::AdReward, engine::AdInfo) {
        triggerCompleteMethod = false;
        rewardEarned = true;
        RequestRewardBasedVideo();
        ScheduleRewardedComplete();
        AdSavedSettings::AddRewardShowed();
    }));
    adSubs.push_back(rw.Hidden.Subscribe([this](std::string, engine::AdInfo) {
        RequestRewardBasedVideo();
        // Still set when no reward has arrived, so closing the video early also gets the caller an
        // answer.
        if (triggerCompleteMethod) ScheduleRewardedComplete();
    }));

    auto& in = ads.Events(AdFormat::Interstitial);
    auto describe = [](const engine::AdInfo& info) {
        return info.adUnitId + " " + info.networkName + " " + engine::AdFormatName(info.format) + " " +
               info.networkPlacement;
    };
    adSubs.push_back(in.Loaded.Subscribe([this, describe](std::string, engine::AdInfo info) {
        curRetryFull = 0;
        Log::Debug("AdLoaded " + describe(info));
    }));
    adSubs.push_back(in.LoadFailed.Subscribe([this](std::string, engine::AdError) { OnFullLoadFailed(); }));
    adSubs.push_back(in.Displayed.Subscribe([describe](std::string, engine::AdInfo info) {
        OnInterShowed();
        Log::Info("AdDisplayed " + describe(info));
    }));
    adSubs.push_back(in.DisplayFailed.Subscribe([this](std::string, engine::AdError e, engine::AdInfo) {
        Log::Error(e.message.empty() ? std::string(engine::AdErrorCodeName(e.code)) : e.message);
        // Not shown, so the gap counts from the interstitial before.
        lastTimeShowFull = lastTimeShowFullBefore;
        if (isAutoLoadFull) RequestFull();
        ScheduleFullClosed(false);
    }));
    adSubs.push_back(in.Clicked.Subscribe([this](std::string, engine::AdInfo) {
        isAdsLeaveApp = true;
        ++numClickFull;
    }));
    // The interstitial counts as shown, and its caller is told true, when it closes and not when
    // it appears.
    adSubs.push_back(in.Hidden.Subscribe([this](std::string, engine::AdInfo) {
        if (isAutoLoadFull) RequestFull();
        ScheduleFullClosed(true);
        AdSavedSettings::AddInterShowed();
    }));

    auto& bn = ads.Events(AdFormat::Banner);
    adSubs.push_back(bn.Loaded.Subscribe([this](std::string, engine::AdInfo) { bannerLoaded = true; }));
    adSubs.push_back(bn.LoadFailed.Subscribe([this](std::string, engine::AdError) {
        Log::Info("FailLoadBanner");
        bannerLoaded = false;
    }));
    adSubs.push_back(bn.Clicked.Subscribe([this](std::string, engine::AdInfo) { OnBannerClicked(); }));

    auto& ao = ads.Events(AdFormat::AppOpen);
    adSubs.push_back(ao.Loaded.Subscribe([this](std::string, engine::AdInfo) {
        curRetryAOA = 0;
        OnAppOpenLoaded();
    }));
    adSubs.push_back(ao.LoadFailed.Subscribe([this](std::string, engine::AdError) {
        Log::Info("LoadAOAFailed");
        // A failed first load gives up the app-open ad at start: a later retry may succeed, but
        // OnAppOpenLoaded then returns at once.
        showFirstOpen = true;
        // Retried with a growing delay: a network with no fill would otherwise ask every frame.
        ++curRetryAOA;
        StartRoutine(
            AdManagerRoutines::RetryLater(engine::Ref<AdManager>(this), RetryDelay(curRetryAOA), AdFormat::AppOpen));
    }));
    adSubs.push_back(ao.Displayed.Subscribe([](std::string, engine::AdInfo) { Log::Info("ShowAOA"); }));
    adSubs.push_back(ao.DisplayFailed.Subscribe([this](std::string, engine::AdError, engine::AdInfo) {
        Log::Info("ShowAOAFailed");
        RequestAppOpen();
        ScheduleAppOpenClosed();
    }));
    adSubs.push_back(ao.Clicked.Subscribe([this](std::string, engine::AdInfo) { isAdsLeaveApp = true; }));
    adSubs.push_back(ao.Hidden.Subscribe([this](std::string, engine::AdInfo) {
        RequestAppOpen();
        ScheduleAppOpenClosed();
    }));

    // One revenue handler serves the four formats, and the format travels in the ad info.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        adSubs.push_back(ads.Events(f).RevenuePaid.Subscribe(
            [](std::string, engine::AdInfo info) { OnMediationAdsRevenuePaid(info); }));
}

// Rewarded videos

bool AdManager::IsRewardedReady() const {
    engine::AdMediation* ads = Mediation();
    // isAdsInited is set at the end of OnAdsReady, so until then a video does not count as ready
    // even if the service has one.
    return isAdsInited && ads && ads->IsReady(AdFormat::Rewarded, Setting.REWARD_ID_MEDIATION);
}

void AdManager::RequestRewardBasedVideo() {
    engine::AdMediation* ads = Mediation();
    if (!ads || !ads->IsInitialized() || !CanRequestVideo() ||
        ads->IsReady(AdFormat::Rewarded, Setting.REWARD_ID_MEDIATION))
        return;
    ads->Load(AdFormat::Rewarded, Setting.REWARD_ID_MEDIATION);
}

void AdManager::OnRewardedLoadFailed(const engine::AdError& error) {
    Log::Info(std::string("Rewarded ad failed to load with error code: ") + engine::AdErrorCodeName(error.code));
    // Retries follow at once, without the growing delay of the other formats, so their number is
    // capped. After that, closing a video or asking for one still sends a single request, and a
    // successful load resets the count.
    if (currentRetryRewardedVideo >= maxRetryCount) return;
    ++currentRetryRewardedVideo;
    RequestRewardBasedVideo();
}

void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    // A caller still waiting gets its answer before the next one takes its place.
    if (OnCompleteMethod) {
        // The old callback is moved into its own next-frame job, so storing the new one cannot
        // overwrite it.
        auto previous = std::exchange(OnCompleteMethod, nullptr);
        NextFrame([previous](AdManager&) { previous(false); });
    }
    OnCompleteMethod = std::move(callback);
    triggerCompleteMethod = true;
    // Cleared for each show, or a reward earned in the previous video would be reported for this
    // one.
    rewardEarned = false;
    const bool ready = IsRewardedReady();
    OnCallShowAds("rewarded", location, ready);
    if (ready) {
        // Marks the coming loss of focus as caused by an ad, so OnApplicationPause does not add an
        // app-open ad on return.
        isAdsLeaveApp = true;
        Log::Info("Show vd: " + Setting.REWARD_ID_MEDIATION);
        Mediation()->Show(AdFormat::Rewarded, Setting.REWARD_ID_MEDIATION, location);
        return;
    }
    // This caller is answered false on the next frame; the video requested here serves a later
    // call.
    RequestRewardBasedVideo();
    ScheduleRewardedComplete();
}

void AdManager::ScheduleRewardedComplete() {
    // Read when it runs: a reward that comes in the same frame as the close still counts.
    NextFrame([](AdManager& m) {
        // Several events of one show may each schedule an answer. The first to run empties the
        // slot and the others stop here.
        if (!m.OnCompleteMethod) return;
        // The slot and the flag are reset before the call, so a callback that starts another video
        // does not have its new state wiped.
        auto callback = std::exchange(m.OnCompleteMethod, nullptr);
        m.triggerCompleteMethod = false;
        callback(m.rewardEarned);
    });
}

// Interstitials

bool AdManager::IsInterReady() const {
    engine::AdMediation* ads = Mediation();
    return ads && ads->IsInitialized() && ads->IsReady(AdFormat::Interstitial, Setting.FULL_ID_MEDIATION);
}

bool AdManager::CanShowFull() const {
    return isAdsInited && Now() - lastTimeShowFull >= Setting.TimeBetweenShowFull;
}

void AdManager::ResetShowFullTime() {
    lastTimeShowFull = Now();
}

void AdManager::RequestFull() {
    engine::AdMediation* ads = Mediation();
    if (!ads || !ads->IsInitialized() || !CanRequestFull() || IsInterReady()) return;
    ads->Load(AdFormat::Interstitial, Setting.FULL_ID_MEDIATION);
}

void AdManager::OnFullLoadFailed() {
    Log::Info("Interstitial Mediation load failed");
    // There is no cap on the attempts, only on the delay: the sixth failure in a row and those
    // after it wait 64 seconds.
    ++curRetryFull;
    StartRoutine(
        AdManagerRoutines::RetryLater(engine::Ref<AdManager>(this), RetryDelay(curRetryFull), AdFormat::Interstitial));
}

void AdManager::ShowFull(const std::string& location, std::function<void(bool)> callback) {
    if (OnFullClosed) {
        auto previous = std::exchange(OnFullClosed, nullptr);
        NextFrame([previous](AdManager&) { previous(false); });
    }
    OnFullClosed = std::move(callback);
    if (isAdsInited) {
        const bool ready = IsInterReady();
        // The reported readiness tells whether an ad is loaded; a show refused because of the time
        // gap is still reported as ready.
        OnCallShowAds("interstitial", location, ready);
        if (CanShowFull() && ready) {
            isAdsLeaveApp = true;
            // Keeps the old stamp for a failed display. With a gap of 30, a last show at 100 and a
            // try at 140, failure puts back 100, so a new try at 141 passes; otherwise it would
            // wait until 170.
            lastTimeShowFullBefore = lastTimeShowFull;
            lastTimeShowFull = Now();
            Log::Info("Show inter: " + Setting.FULL_ID_MEDIATION);
            Mediation()->Show(AdFormat::Interstitial, Setting.FULL_ID_MEDIATION, location);
            return;
        }
    }
    ScheduleFullClosed(false);
}

void AdManager::ScheduleFullClosed(bool shown) {
    Log::Info("StartCompleteMethod");
    // The result is fixed when the answer is scheduled, unlike the rewarded one, which is read
    // when the job runs.
    NextFrame([shown](AdManager& m) {
        if (!m.OnFullClosed) return;
        auto callback = std::exchange(m.OnFullClosed, nullptr);
        callback(shown);
    });
}

// Banner

void AdManager::RequestBanner() {
    engine::AdMediation* ads = Mediation();
    if (!ads) return;
    if (numClickBanner >= Setting.MaxClickBanner) {
        Log::Info("RequestCan'tRequest");
        return;
    }
    // Creating the banner does not display it; ShowBanner does. The position is cast straight from
    // the setting, so its numbers must match those of engine::BannerPosition.
    ads->CreateBanner(Setting.BANNER_ID_MEDIATION, static_cast<engine::BannerPosition>(Setting.BannerPosition));
    ads->SetBannerBackgroundColor(Setting.BANNER_ID_MEDIATION, Setting.BannerBackground());
}

void AdManager::ShowBanner() {
    engine::AdMediation* ads = Mediation();
    if (!Setting.IsShowBanner || !ads || !ads->IsInitialized()) {
        Log::Info("Can't Show Banner");
        return;
    }
    if (numClickBanner >= Setting.MaxClickBanner) {
        Log::Info("Can't Request Banner");
        return;
    }
    bannerLoaded = false;
    Log::Debug("ShowBanner: " + Setting.BANNER_ID_MEDIATION);
    ads->ShowBanner(Setting.BANNER_ID_MEDIATION);
}

void AdManager::HideBanner() {
    Log::Info("Hide banner");
    engine::AdMediation* ads = Mediation();
    // Before the ads are ready there is nothing to hide yet, so the wish is kept in isHideBanner
    // for OnAdsReady.
    if (isAdsInited && ads)
        ads->HideBanner(Setting.BANNER_ID_MEDIATION);
    else
        isHideBanner = true;
}

void AdManager::OnBannerClicked() {
    isAdsLeaveApp = true;
    ++numClickBanner;
    // Equality hides the banner once, on the click that reaches the limit: with a limit of 3, the
    // third click hides it, and RequestBanner and ShowBanner refuse from then on.
    if (numClickBanner == Setting.MaxClickBanner) HideBanner();
}

// App-open ads

void AdManager::RequestAppOpen() {
    engine::AdMediation* ads = Mediation();
    if (!ads || !ads->IsInitialized() || !useAOA()) return;
    ads->Load(AdFormat::AppOpen, Setting.AOA_ID_MEDIATION);
}

void AdManager::OnAppOpenLoaded() {
    if (showFirstOpen) return;
    // Set before the checks below, so the first load decides alone: if it came later than
    // MaxTimeLoadAOAInStart allows, no start ad follows from a later load.
    showFirstOpen = true;
    if (Now() - timeFirstLoadAOA > Setting.MaxTimeLoadAOAInStart) return;
    // With skipping enabled, the first load that gets here only saves the flag; a later run finds
    // it set and shows the ad.
    if (!Setting.SkipAOAInFirstTimeLogin || AdSavedSettings::IsSkippedAOA())
        ShowAppOpen("start", nullptr);
    else
        AdSavedSettings::SetIsSkippedAOA(true);
}

void AdManager::ShowAppOpen(const std::string&, std::function<void()> callback) {
    OnAOAClosed = std::move(callback);
    engine::AdMediation* ads = Mediation();
    if (ads && ads->IsInitialized() && ads->IsReady(AdFormat::AppOpen, Setting.AOA_ID_MEDIATION)) {
        ads->Show(AdFormat::AppOpen, Setting.AOA_ID_MEDIATION);
        isAdsLeaveApp = true;
        return;
    }
    ScheduleAppOpenClosed();
}

void AdManager::ScheduleAppOpenClosed() {
    NextFrame([](AdManager& m) {
        // The callback may be null, as it is for the start and refocus ads, so it is tested after
        // being taken out.
        if (auto cb = std::exchange(m.OnAOAClosed, nullptr)) cb();
    });
}

void AdManager::OnApplicationPause(bool paused) {
    if (!isAdsInited || !Setting.IsRefocusShowAds || !useAOA()) return;
    // Uses calendar time because the last refocus show is a saved date, while Now counts on the
    // world's clock.
    const double since = engine::Calendar::Now().SecondsSince(AdSavedSettings::LastTimeRefocusShow());
    // Goes on only when the game comes back, not when it is paused, and only once the gap has
    // passed.
    if (since < Setting.TimeBetweenRefocusShow || paused) return;
    if (isAdsLeaveApp) {
        isAdsLeaveApp = false; // back from an ad: no app-open ad on top
        return;
    }
    ShowAppOpen("refocus", nullptr);
    AdSavedSettings::SetLastTimeRefocusShow(engine::Calendar::Now());
}

} // namespace API::Ads
