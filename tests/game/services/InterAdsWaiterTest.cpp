/*
 * Checks when the pacing component puts up its countdown and asks the ad manager for an
 * interstitial. `Start` stores a level and a count of ads seen, starts the ad manager and then the
 * component; tests move the clock and read the provider's show count. The gap is 90 s less 5 s per
 * ad seen, but not below the minimum in the settings, and nothing is shown until the level is
 * above the configured start level.
 */
#include "src/services/InterAdsWaiter.h"
#include "src/data/DataManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "tests/game/services/AdsFixture.h"

using API::Ads::InterAdsWaiter;

namespace {

/// The pacing component over a started ad manager, at a chosen level and lifetime count.
class InterstitialPacing : public ads_test::AdsFixture {
protected:
    // Each component is configured on an inactive object and then activated, so that it starts
    // with its values in place. The stored numbers are written first, and the waiter comes last
    // because it works with the ad manager that `Boot` creates.
    void Start(int level, int seen, int minimumGap = 20, int levelStartShowInter = 3) {
        w.prefs().SetInt("LEVEL", level);
        w.prefs().SetInt("NUM_SHOW_INTER", seen);
        auto* holder = w->CreateObject("Remote");
        holder->SetActive(false);
        holder->AddComponent<AquariumRemoteDataManager>()->LevelStartShowInter = levelStartShowInter;
        holder->SetActive(true);
        auto s = Settings();
        s.TimeBetweenShowFull = minimumGap;
        Boot(s);
        overlay = w->CreateObject("Overlay");
        auto* g = w->CreateObject("Waiter");
        g->SetActive(false);
        waiter = g->AddComponent<InterAdsWaiter>();
        waiter->mainObject = overlay;
        g->SetActive(true);
        w.Step();
        startTime = w->Clock().time;
    }
    // Counts requests to the provider, so a show that fails to display is included.
    int Shows() const { return ads->CountCalls("Show", engine::AdFormat::Interstitial); }

    InterAdsWaiter* waiter = nullptr;
    engine::GameObject* overlay = nullptr;
    double startTime = 0.0;
};

TEST_F(InterstitialPacing, ANewPlayerWaitsNinetySecondsThenSeesACountdownAndTheAd) {
    Start(4, 0);
    EXPECT_FLOAT_EQ(waiter->TimeDelayShow(), 90.0f);
    EXPECT_FALSE(overlay->ActiveSelf());
    w.StepSeconds(89.0);
    EXPECT_FALSE(waiter->IsWaittingShow());
    w.StepSeconds(2.0);
    EXPECT_TRUE(waiter->IsWaittingShow());
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(Shows(), 0) << "the countdown comes first";
    // The countdown has begun by 91 s without a show, and by 93.2 s the ad has been asked for and
    // the overlay is gone.
    w.StepSeconds(2.2);
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(overlay->ActiveSelf());
    w.Step(4);
    EXPECT_EQ(DataManager::NumShowInter(), 1);
    EXPECT_FLOAT_EQ(waiter->TimeDelayShow(), 85.0f);
    // Read after the ad has closed. From here 84 s is too early for the second ad, while 88.5 s
    // covers the 85 s gap and the countdown.
    const double closed = waiter->LastTimeShow();
    w.StepSeconds(84.0);
    EXPECT_EQ(Shows(), 1) << "the next gap counts from the close";
    w.StepSeconds(4.5);
    EXPECT_EQ(Shows(), 2);
    EXPECT_GT(w->Clock().time, closed + 85.0);
}

struct GapCase {
    const char* name;
    int seen;
    int minimumGap;
    float gap;
};

class PacingGap : public InterstitialPacing, public ::testing::WithParamInterface<GapCase> {};

TEST_P(PacingGap, ShrinksFiveSecondsPerAdDownToTheSettingsMinimum) {
    Start(4, GetParam().seen, GetParam().minimumGap);
    EXPECT_FLOAT_EQ(waiter->TimeDelayShow(), GetParam().gap);
}

// With 14 seen, 90 - 70 gives exactly the minimum of 20. With 20 seen the sum would be -10, so the
// minimum of 30 applies.
INSTANTIATE_TEST_SUITE_P(Gaps, PacingGap,
                         ::testing::Values(GapCase{"First", 0, 20, 90.0f}, GapCase{"Second", 1, 20, 85.0f},
                                           GapCase{"Fourteenth", 14, 20, 20.0f}, GapCase{"Many", 20, 30, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialPacing, NothingAtTheStartLevelItselfAndOneLevelMoreStarts) {
    // Twenty ads seen bring the gap down to the minimum of 20 s, so the 60 s of waiting are held
    // back by the level alone.
    Start(3, 20);
    w.StepSeconds(60.0);
    EXPECT_EQ(Shows(), 0);
    w.prefs().SetInt("LEVEL", 4);
    // Four seconds are enough for the countdown but not for a new gap, so the time waited at the
    // lower level counts.
    w.StepSeconds(4.0);
    EXPECT_EQ(Shows(), 1);
}

// The 20 s gap and the countdown fit into the first 24 s, which end with the failed display. The
// next fill comes about 14 s after that failure, so 8 s later there is still no ad and no
// countdown; the 12 s after that cover the fill and the second show, which raises the count from
// 20 to 21.
TEST_F(InterstitialPacing, NoCountdownWithoutAReadyAdAndAnUnshownAdDoesNotCount) {
    Start(4, 20);
    ads->ScriptNextShow(engine::AdFormat::Interstitial, engine::AdShowOutcome::DisplayFailure);
    for (int i = 0; i < 3; ++i) // the reloads find nothing for 2 + 4 + 8 s
        ads->FailNextLoad(engine::AdFormat::Interstitial, engine::AdErrorCode::NoFill);
    w.StepSeconds(24.0);
    EXPECT_EQ(Shows(), 1);
    w.Step(3);
    EXPECT_EQ(DataManager::NumShowInter(), 20) << "a display failure is not an ad seen";
    w.StepSeconds(8.0);
    EXPECT_FALSE(manager->IsInterReady());
    EXPECT_FALSE(waiter->IsWaittingShow()) << "never a countdown without a ready ad";
    EXPECT_EQ(Shows(), 1);
    w.StepSeconds(12.0);
    EXPECT_EQ(Shows(), 2);
    w.Step(3);
    EXPECT_EQ(DataManager::NumShowInter(), 21);
}

} // namespace
