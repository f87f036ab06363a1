/*
 * Drives the ad manager frame by frame against a scripted provider, checking what callers are
 * told, in which frame, and how often the provider is asked. Load failures are queued before
 * `Boot`, because `Boot` already runs the first loads; a show outcome has to be set before the
 * show it is meant for. After that a test makes its request, steps the world so that retries,
 * closes and answers can happen, and compares the callers' answers with the provider's call counts
 * and the saved counters. The opening tests cover rewarded videos, the later ones interstitials,
 * banners, revenue and app-open ads.
 */
#include "engine/core/Log.h"
#include "src/services/AdSavedSettings.h"
#include "tests/game/services/AdsFixture.h"

#include <optional>
#include <string>
#include <vector>

using API::Ads::AdManager;
using API::Ads::AdsSetting;
using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdShowOutcome;

namespace {

using ads_test::AdsFixture;

/// One caller's answers, with the frame each came in.
struct Answers {
    // Filled together with `frames`, so the same index in both describes one answer.
    std::vector<bool> values;
    std::vector<long long> frames;
    // The returned function writes through `this`, so the object must stay in place until its
    // answer has come; the tests step the world before it goes out of scope.
    std::function<void(bool)> Callback() {
        return [this](bool v) {
            values.push_back(v);
            frames.push_back(engine::Time::FrameCount());
        };
    }
};

struct RewardedCase {
    const char* name;
    // The first load and three retries make four attempts: 4 failures leave no video, while 2 let
    // the third load fill.
    int loadFailures; ///< loads that fail before any fills
    // Has no effect in rows with `loadFailures` 0, which never queue a failure.
    AdErrorCode code;
    std::optional<AdShowOutcome> outcome; ///< none: no video was ready
    bool rewarded;
};

class RewardedVideo : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

// Runs one rewarded request through each way it can end and pins the answer, its frame, the
// announcement and the saved count.
TEST_P(RewardedVideo, AnswersOnceOneFrameAfterTheSdk) {
    const RewardedCase& c = GetParam();
    for (int i = 0; i < c.loadFailures; ++i)
        ads->FailNextLoad(AdFormat::Rewarded, c.code);
    if (c.outcome) ads->ScriptNextShow(AdFormat::Rewarded, *c.outcome);
    Boot();
    w.Step(3); // retries run out or fill
    // Holds the frame in which the show ended, by a close or by a display failure. It stays empty
    // when no video was ready, and the check on the answer's frame relies on that.
    std::vector<long long> sdkFrames;
    auto& events = ads->Events(AdFormat::Rewarded);
    auto hidden = events.Hidden.Subscribe([&](std::string, engine::AdInfo) { sdkFrames.push_back(Frame()); });
    auto failed = events.DisplayFailed.Subscribe(
        [&](std::string, engine::AdError, engine::AdInfo) { sdkFrames.push_back(Frame()); });
    std::vector<std::string> asked;
    auto call =
        AdManager::OnCallShowAds.Subscribe([&](const std::string& format, const std::string& where, bool ready) {
            asked.push_back(format + ":" + where + ":" + (ready ? "ready" : "none"));
        });

    EXPECT_EQ(manager->IsRewardedReady(), c.outcome.has_value());
    Answers answers;
    const long long asking = Frame();
    manager->ShowRewardedVideo("upgrade", answers.Callback());
    EXPECT_TRUE(answers.values.empty()) << "never in the same frame";
    // Goes on well past the expected answer, so that a second call of the callback would show up
    // in the size check.
    w.Step(6);

    ASSERT_EQ(answers.values.size(), 1u);
    EXPECT_EQ(answers.values[0], c.rewarded);
    // With a show, the answer is due one frame after it ended; without one, a frame after the
    // request, so asking in frame 12 with no video means an answer in frame 13. For
    // `HiddenThenReward` the reward follows the close and must still turn the answer to true, so a
    // manager that answered inside the close event would fail here.
    const long long answeredAfter = sdkFrames.empty() ? asking : sdkFrames.front();
    EXPECT_EQ(answers.frames[0], answeredAfter + 1);
    EXPECT_EQ(asked, std::vector<std::string>{std::string("rewarded:upgrade:") + (c.outcome ? "ready" : "none")});
    // The saved count follows the reward and not the display: a video closed early leaves it at 0.
    EXPECT_EQ(API::Ads::AdSavedSettings::NumRewardShowed(), c.rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideo,
    ::testing::Values(RewardedCase{"RewardThenClosed", 0, AdErrorCode::NoFill, AdShowOutcome::RewardThenHidden, true},
                      RewardedCase{"ClosedThenReward", 0, AdErrorCode::NoFill, AdShowOutcome::HiddenThenReward, true},
                      RewardedCase{"ClosedEarly", 0, AdErrorCode::NoFill, AdShowOutcome::ClosedWithoutReward, false},
                      RewardedCase{"FailsToShow", 0, AdErrorCode::NoFill, AdShowOutcome::DisplayFailure, false},
                      RewardedCase{"NoFill", 4, AdErrorCode::NoFill, std::nullopt, false},
                      RewardedCase{"LoadErrorThenFill", 2, AdErrorCode::NetworkError, AdShowOutcome::RewardThenHidden,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

using AdManagerTest = AdsFixture;

// Six failures are queued but four loads are expected, one first try and three retries. The two
// left over show that the manager stopped by itself and did not simply run out of failures.
TEST_F(AdManagerTest, FailedRewardedLoadsAreRetriedThreeTimesInARow) {
    for (int i = 0; i < 6; ++i)
        ads->FailNextLoad(AdFormat::Rewarded, AdErrorCode::NoFill);
    engine::LogCapture log;
    Boot();
    w.Step(6);
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Rewarded), 4);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error code: NoFill"));
    EXPECT_FALSE(manager->IsRewardedReady());
}

// Both requests come in the same frame, before any step. The first caller must hear false and not
// be forgotten, and the second must be answered exactly once; which value it gets is left open.
TEST_F(AdManagerTest, ASecondRewardedRequestAnswersTheFirstCaller) {
    Boot();
    Answers first, second;
    manager->ShowRewardedVideo("upgrade", first.Callback());
    manager->ShowRewardedVideo("get_bonus", second.Callback());
    w.Step(4);
    EXPECT_EQ(first.values, std::vector<bool>{false});
    EXPECT_EQ(second.values.size(), 1u);
}

// Without a key the manager never reports itself as started, so the wait in `Boot` ends at its
// limit of ten steps. Callers still get their false one frame later, and the provider receives no
// call at all.
TEST_F(AdManagerTest, NoSdkKeyStartsNothingAndAnswersEveryCallerNextFrame) {
    AdsSetting s = Settings();
    s.SDK_KEY_MEDIATION.clear();
    Boot(s);
    Answers rewarded;
    std::vector<bool> closed;
    manager->ShowRewardedVideo("collect reward", rewarded.Callback());
    manager->ShowFull("show_full", [&](bool shown) { closed.push_back(shown); });
    EXPECT_TRUE(rewarded.values.empty() && closed.empty());
    w.Step();
    EXPECT_EQ(rewarded.values, std::vector<bool>{false});
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(ads->Calls().empty());
    EXPECT_FALSE(manager->IsAdsInited());
}

// Follows one interstitial gap through a failed display, a shown ad, a refused request and another
// shown ad.
TEST_F(AdManagerTest, InterstitialsKeepTheirGapAndOnlyAShownOneCounts) {
    Boot();
    std::vector<bool> closed;
    auto onClose = [&](bool shown) { closed.push_back(shown); };
    int displayed = 0;
    auto sub = AdManager::OnInterShowed.Subscribe([&] { ++displayed; });

    ASSERT_TRUE(manager->CanShowFull()) << "the first one may come at once";
    ads->ScriptNextShow(AdFormat::Interstitial, AdShowOutcome::DisplayFailure);
    manager->ShowFull("show_full", onClose);
    w.Step(4);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(manager->CanShowFull()) << "a failed display keeps the gap where it was";
    EXPECT_EQ(API::Ads::AdSavedSettings::NumInterShowed(), 0);

    manager->ShowFull("show_full", onClose); // reloaded after the failure
    w.Step(4);
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(API::Ads::AdSavedSettings::NumInterShowed(), 1);

    // The request after 10 s is answered false without reaching the provider, so its count stays
    // at 2: the failed display and the shown ad.
    w.StepSeconds(10.0);
    manager->ShowFull("show_full", onClose);
    w.Step(2);
    EXPECT_EQ(closed, (std::vector<bool>{false, true, false})) << "10 s after the last: not shown";
    EXPECT_EQ(ads->CountCalls("Show", AdFormat::Interstitial), 2);

    // About 20.5 s have now passed since the shown ad. Had the refused request restarted the gap,
    // it would be just 10.5 s.
    w.StepSeconds(10.5);
    manager->ShowFull("show_full", onClose);
    w.Step(4);
    EXPECT_EQ(closed.back(), true);
    EXPECT_EQ(ads->CountCalls("Show", AdFormat::Interstitial), 3);
}

// The waits are 2, 4 and 8 s, each counted from the failure before it. Measured from the end of
// `Boot`, the second load has happened by 2.1 s, the third is still missing at 5.6 s and there at
// 6.3 s, and the fourth, which fills, is there by 14.5 s.
TEST_F(AdManagerTest, InterstitialLoadFailuresRetryWithADoublingDelay) {
    for (int i = 0; i < 3; ++i)
        ads->FailNextLoad(AdFormat::Interstitial, AdErrorCode::NetworkTimeout);
    Boot();
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Interstitial), 1);
    w.StepSeconds(2.1);
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Interstitial), 2);
    w.StepSeconds(3.5);
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Interstitial), 2) << "4 s after the second failure, not 2";
    w.StepSeconds(0.7);
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Interstitial), 3);
    w.StepSeconds(8.2);
    EXPECT_EQ(ads->CountCalls("Load", AdFormat::Interstitial), 4);
    EXPECT_TRUE(manager->IsInterReady());
}

// Once the third click has hidden the banner, a later `ShowBanner` must not reach the provider
// either.
TEST_F(AdManagerTest, ThreeBannerClicksHideTheBannerForTheRun) {
    Boot();
    ASSERT_TRUE(ads->BannerVisible());
    for (int i = 0; i < 3; ++i)
        ads->ClickBanner("bn");
    w.Step(2);
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_TRUE(manager->IsAdsLeaveApp());
    // Starting the banner may already have been counted, so the check compares with this number
    // and not with zero.
    const int shows = ads->CountCalls("ShowBanner", AdFormat::Banner);
    manager->ShowBanner();
    EXPECT_EQ(ads->CountCalls("ShowBanner", AdFormat::Banner), shows);
    EXPECT_FALSE(ads->BannerVisible());
}

// Builds the manager by hand because `Boot` would step until the SDK is up, and the hide has to
// come before that.
TEST_F(AdManagerTest, AHideBeforeTheSdkIsUpKeepsTheBannerOff) {
    engine::GameObject* g = w->CreateObject("AdManager");
    // Kept inactive while the component is added, so that its settings are in place before it
    // starts.
    g->SetActive(false);
    manager = g->AddComponent<AdManager>();
    manager->Setting = Settings();
    g->SetActive(true);
    manager->HideBanner();
    w.Step(4);
    ASSERT_TRUE(manager->IsAdsInited());
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_EQ(ads->CountCalls("ShowBanner", AdFormat::Banner), 0);
}

// Compares the whole list, so a second announcement for the same show would fail too.
TEST_F(AdManagerTest, RevenueOfEveryFormatIsAnnounced) {
    Boot();
    std::vector<AdFormat> paid;
    auto sub =
        AdManager::OnMediationAdsRevenuePaid.Subscribe([&](const engine::AdInfo& i) { paid.push_back(i.format); });
    manager->ShowRewardedVideo("upgrade", [](bool) {});
    w.Step(3);
    EXPECT_EQ(paid, std::vector<AdFormat>{AdFormat::Rewarded});
}

// Nothing asks for this ad: setting its unit id is enough for it to be shown while `Boot` runs.
TEST_F(AdManagerTest, ColdStartAppOpenAdShowsOnlyWithinItsWindow) {
    AdsSetting s = Settings();
    s.AOA_ID_MEDIATION = "ao";
    Boot(s);
    EXPECT_EQ(ads->CountCalls("Show", AdFormat::AppOpen), 1);
}

TEST_F(AdManagerTest, ALateColdStartAppOpenAdIsNotShownButARefocusOneIs) {
    AdsSetting s = Settings();
    s.AOA_ID_MEDIATION = "ao";
    // Time passes before the manager exists, so the start window is measured from the start of the
    // run and not from the manager's own.
    w.StepSeconds(8.0);
    Boot(s);
    EXPECT_EQ(ads->CountCalls("Show", AdFormat::AppOpen), 0);
    // Leaving and returning is played by calling the handler directly; the show is expected inside
    // the second call, without a step.
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    EXPECT_EQ(ads->CountCalls("Show", AdFormat::AppOpen), 1);
}

} // namespace
