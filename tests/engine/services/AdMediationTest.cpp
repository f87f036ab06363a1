/*
 * Checks two ad providers, one that plays out scripted outcomes and one that runs a countdown
 * overlay, by the callbacks they raise. The fixtures tie together a world, a provider living in it
 * and a journal subscribed to the provider's events. A test makes calls, steps the world and
 * compares the journal's lines as a whole, so a missing, extra or misplaced event fails. The
 * results of Load and Show arrive with a later step, while state such as readiness or visibility
 * can change within the call itself. Taking the lines between phases keeps earlier events out of
 * the next comparison.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PracticeAdMediation.h"
#include "engine/services/ScriptedAdMediation.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

/// Writes every callback of every format as "Event:unit[:detail]" lines.
class AdJournal {
public:
    // Subscribes to the listed formats through one set of handlers. The lines do not name the
    // format, so a test that mixes formats needs different unit names to tell them apart. The
    // handlers capture this, so the journal must stay at one address while it is subscribed.
    explicit AdJournal(AdMediation& ads) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
            auto& e = ads.Events(f);
            subs_.push_back(e.Loaded.Subscribe([this](std::string u, AdInfo) { Add("Loaded:" + u); }));
            subs_.push_back(e.LoadFailed.Subscribe(
                [this](std::string u, AdError err) { Add("LoadFailed:" + u + ":" + AdErrorCodeName(err.code)); }));
            subs_.push_back(e.Displayed.Subscribe([this](std::string u, AdInfo) { Add("Displayed:" + u); }));
            subs_.push_back(e.DisplayFailed.Subscribe([this](std::string u, AdError err, AdInfo) {
                Add("DisplayFailed:" + u + ":" + AdErrorCodeName(err.code));
            }));
            subs_.push_back(e.Clicked.Subscribe([this](std::string u, AdInfo) { Add("Clicked:" + u); }));
            subs_.push_back(e.Hidden.Subscribe([this](std::string u, AdInfo) { Add("Hidden:" + u); }));
            // The info record is kept beside the line, because the line holds only the unit and
            // tests also check amount, format and placement.
            subs_.push_back(e.RevenuePaid.Subscribe([this](std::string u, AdInfo info) {
                Add("RevenuePaid:" + u);
                revenue.push_back(info);
            }));
            subs_.push_back(
                e.RewardReceived.Subscribe([this](std::string u, AdReward, AdInfo) { Add("Reward:" + u); }));
        }
    }
    // Records the line and the current frame together, so that a test can check when an event came
    // as well as in what order.
    void Add(std::string line) {
        lines.push_back(std::move(line));
        frames.push_back(Time::FrameCount());
    }
    // Hands over the lines so far and leaves the list empty. Only lines is reset: frames and
    // revenue keep growing, so frames[i] belongs to lines[i] only until the first Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    std::vector<long long> frames;
    std::vector<AdInfo> revenue;

private:
    // Declared last, so it is destroyed first, before the vectors its handlers write to.
    std::vector<Subscription> subs_;
};

class ScriptedAds : public ::testing::Test {
protected:
    // Brings a unit to the ready state. The step delivers the load's callback, and Take then drops
    // that line so the test's own comparison starts from an empty journal.
    void LoadReady(AdFormat f, const std::string& unit) {
        ads.Load(f, unit);
        w.Step();
        journal.Take();
    }
    // The order of these members matters: the provider is built on the world and the journal
    // subscribes to the provider, and they are torn down in reverse.
    TestWorld w;
    ScriptedAdMediation ads{w.world()};
    AdJournal journal{ads};
};

TEST_F(ScriptedAds, CallbacksComeOnTheMainThreadOneFrameAfterTheCall) {
    ads.Load(AdFormat::Rewarded, "rw");
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "rw"));
    const long long called = Time::FrameCount();
    w.Step();
    ASSERT_EQ(journal.lines, std::vector<std::string>{"Loaded:rw"});
    // Reading frames[0] as the partner of lines[0] holds here because nothing has been taken from
    // the journal yet.
    EXPECT_EQ(journal.frames[0], called + 1);
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "rw"));
}

TEST_F(ScriptedAds, QueuedLoadFailuresReportTheirCodeNameThenLoadsFillAgain) {
    for (AdErrorCode code : {AdErrorCode::NoFill, AdErrorCode::AdLoadFailed, AdErrorCode::NetworkTimeout})
        ads.FailNextLoad(AdFormat::Interstitial, code);
    // Four loads meet three queued failures. Each failure is used up by one load in the order
    // queued, so the fourth load finds none left and fills. All four results come in the same
    // step.
    for (int i = 0; i < 4; ++i)
        ads.Load(AdFormat::Interstitial, "in");
    w.Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"LoadFailed:in:NoFill", "LoadFailed:in:AdLoadFailed",
                                                        "LoadFailed:in:NetworkTimeout", "Loaded:in"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "in"));
    // Failed loads count as calls too: three failures and one fill make 4.
    EXPECT_EQ(ads.CountCalls("Load", AdFormat::Interstitial), 4);
}

// One scripted show and the complete list of lines it must leave, in order.
struct ShowCase {
    const char* name;
    AdFormat format;
    AdShowOutcome outcome;
    bool clicked;
    std::vector<std::string> expected;
};

// The reward outcomes also run on formats that pay no reward. An interstitial scripted as
// RewardThenHidden gives Displayed, RevenuePaid, Clicked and Hidden, with no Reward line.
TEST_F(ScriptedAds, ShowsPlayOutTheirScriptedOutcome) {
    const std::vector<ShowCase> cases = {
        {"reward before hidden",
         AdFormat::Rewarded,
         AdShowOutcome::RewardThenHidden,
         false,
         {"Displayed:u", "RevenuePaid:u", "Reward:u", "Hidden:u"}},
        {"reward after hidden",
         AdFormat::Rewarded,
         AdShowOutcome::HiddenThenReward,
         false,
         {"Displayed:u", "RevenuePaid:u", "Hidden:u", "Reward:u"}},
        {"closed without reward",
         AdFormat::Rewarded,
         AdShowOutcome::ClosedWithoutReward,
         false,
         {"Displayed:u", "RevenuePaid:u", "Hidden:u"}},
        {"display failure",
         AdFormat::Rewarded,
         AdShowOutcome::DisplayFailure,
         false,
         {"DisplayFailed:u:AdDisplayFailed"}},
        {"clicked interstitial",
         AdFormat::Interstitial,
         AdShowOutcome::RewardThenHidden,
         true,
         {"Displayed:u", "RevenuePaid:u", "Clicked:u", "Hidden:u"}},
        {"app open",
         AdFormat::AppOpen,
         AdShowOutcome::HiddenThenReward,
         false,
         {"Displayed:u", "RevenuePaid:u", "Hidden:u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one provider and the unit "u", and a show uses up its ad, so each case
        // has to load again.
        LoadReady(c.format, "u");
        ads.ScriptNextShow(c.format, c.outcome, c.clicked);
        ads.Show(c.format, "u", "collect reward");
        // Show reports nothing from inside the call, yet the ad already stops being ready there,
        // before any callback has run.
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_FALSE(ads.IsReady(c.format, "u"));
        w.Step();
        EXPECT_EQ(journal.Take(), c.expected);
        // The whole outcome came in the one step above; three more frames show that nothing trails
        // behind it and leaks into the next case.
        w.Step(3);
        EXPECT_TRUE(journal.Take().empty());
    }
    // The last recorded call is the final case's Show, so this sees that the placement was passed
    // through.
    EXPECT_EQ(ads.Calls().back().placement, "collect reward");
}

TEST_F(ScriptedAds, ShowWithoutALoadedAdFailsAsNotReady) {
    ads.Show(AdFormat::Rewarded, "rw", "upgrade");
    w.Step();
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"DisplayFailed:rw:FullscreenAdNotReady"});
}

TEST_F(ScriptedAds, RevenueCarriesTheInfoRecord) {
    ads.revenue = 0.25;
    LoadReady(AdFormat::Interstitial, "in");
    ads.Show(AdFormat::Interstitial, "in", "show_full");
    w.Step();
    // An assertion that ends the test, since the lines below index the first record.
    ASSERT_EQ(journal.revenue.size(), 1u);
    EXPECT_EQ(journal.revenue[0].adUnitId, "in");
    EXPECT_EQ(journal.revenue[0].format, AdFormat::Interstitial);
    EXPECT_EQ(journal.revenue[0].placement, "show_full");
    EXPECT_DOUBLE_EQ(journal.revenue[0].revenue, 0.25);
    EXPECT_FALSE(journal.revenue[0].networkName.empty());
}

TEST_F(ScriptedAds, BannerCreatesShowsClicksAndHides) {
    // There is no Load call here: creating the banner is what brings its Loaded event. The three
    // calls are made in one frame, and their events keep the order of the calls.
    ads.CreateBanner("bn", BannerPosition::BottomCenter);
    ads.ShowBanner("bn");
    ads.ClickBanner("bn");
    w.Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Loaded:bn", "Displayed:bn", "RevenuePaid:bn", "Clicked:bn"}));
    ads.HideBanner("bn");
    // Checked without a step, as hiding takes effect within the call.
    EXPECT_FALSE(ads.BannerVisible());
}

TEST(AdErrorCodeNames, AreTheNamesTheGamePrints) {
    const std::pair<AdErrorCode, const char*> names[] = {
        {AdErrorCode::Unspecified, "Unspecified"},
        {AdErrorCode::NoFill, "NoFill"},
        {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
        {AdErrorCode::AdDisplayFailed, "AdDisplayFailed"},
        {AdErrorCode::NetworkError, "NetworkError"},
        {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
        {AdErrorCode::NoNetwork, "NoNetwork"},
        {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
        {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
        {AdErrorCode::NoActivity, "NoActivity"},
        {AdErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"},
    };
    // Compared by content, not by pointer. The journal's failure lines are built from these same
    // names, so renaming one also changes what other tests expect.
    for (auto [code, name] : names)
        EXPECT_STREQ(AdErrorCodeName(code), name);
}

TEST(AdInitialization, ReadyComesNextFrameAndTheKeyIsNeverLogged) {
    const std::string key = "Zq8xVbN3kLmP0sR7tY2uW5eA9cD4fG6hJ1iK3oL8pM0nB2vC5xZ7aS9dF4gH6jK8lQ1wE3rT5yU7iO9pA2sD4f";
    TestWorld w;
    // Capturing starts before either provider is built, so lines written during construction and
    // initialisation are both searched.
    LogCapture log;
    PracticeAdMediation practice(w.world());
    ScriptedAdMediation scripted(w.world());
    int ready = 0;
    practice.Initialize(key, [&] { ++ready; });
    scripted.Initialize(key, [&] { ++ready; });
    EXPECT_FALSE(practice.IsInitialized());
    w.Step();
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(practice.IsInitialized() && scripted.IsInitialized());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        // Also searches for the first 12 characters, which catches a log line that shortens the
        // key instead of printing it whole.
        EXPECT_EQ(line.find(key.substr(0, 12)), std::string::npos) << line;
    }
}

TEST(AdInitialization, AnEmptyKeyStartsNothing) {
    TestWorld w;
    ScriptedAdMediation ads(w.world());
    bool ready = false;
    ads.Initialize("", [&] { ready = true; });
    // Three frames leave more than the single frame in which the ready callback arrives in the
    // test above.
    w.Step(3);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(ads.IsInitialized());
}

TEST(AdDelivery, StopsWhenTheProviderIsGone) {
    TestWorld w;
    int loaded = 0;
    {
        // The inner scope destroys the provider while its load is still undelivered. The world and
        // the counter outlive it, so the steps afterwards are where a late callback would show up.
        ScriptedAdMediation ads(w.world());
        auto sub = ads.Events(AdFormat::Rewarded).Loaded.Subscribe([&](std::string, AdInfo) { ++loaded; });
        ads.Load(AdFormat::Rewarded, "rw");
    }
    w.Step(2);
    EXPECT_EQ(loaded, 0);
}

// The practice provider: a countdown overlay the UI draws, on real (unscaled) time.
class PracticeAds : public ::testing::Test {
protected:
    // Needs two steps: the first makes the ad ready, the second delivers the show's events. Unlike
    // LoadReady it leaves the journal alone, so the Loaded line is still there.
    void ShowLoaded(AdFormat f, const std::string& unit, const std::string& placement) {
        ads.Load(f, unit);
        w.Step();
        ads.Show(f, unit, placement);
        w.Step();
    }
    // Each step lasts 0.1 seconds, so step counts in these tests read as tenths of a second.
    TestWorld w{0.1f};
    PracticeAdMediation ads{w.world(), PracticeAdMediation::Settings{2.0f, 1.0f, 1.0f, 0.5f}};
    AdJournal journal{ads};
};

TEST_F(PracticeAds, RewardedVideoCountsDownPaysThenClosesItself) {
    w->Clock().timeScale = 0.0f; // a paused game still sees the ad end
    ShowLoaded(AdFormat::Rewarded, "rw", "get_bonus");
    ASSERT_TRUE(ads.Overlay().visible);
    EXPECT_EQ(ads.Overlay().placement, "get_bonus");
    EXPECT_EQ(ads.Overlay().Countdown(), 2);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Loaded:rw", "Displayed:rw", "RevenuePaid:rw"}));
    ASSERT_EQ(journal.revenue.size(), 1u);
    EXPECT_DOUBLE_EQ(journal.revenue[0].revenue, PracticeAdMediation::RevenueOf(AdFormat::Rewarded));
    EXPECT_EQ(journal.revenue[0].format, AdFormat::Rewarded);

    // Ten frames are 1.0 of the 2 seconds, so the countdown goes from 2 to 1. Twelve more make 2.2
    // seconds, past the end, and the reward is paid with the overlay still up. Another six, 0.6
    // seconds, see it close by itself.
    w.Step(10);
    EXPECT_EQ(ads.Overlay().Countdown(), 1);
    EXPECT_TRUE(journal.lines.empty());
    w.Step(12);
    EXPECT_TRUE(ads.Overlay().rewarded);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"Reward:rw"});
    w.Step(6);
    EXPECT_FALSE(ads.Overlay().visible);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"Hidden:rw"});
}

TEST_F(PracticeAds, ClosingARewardedVideoEarlyPaysNothing) {
    ShowLoaded(AdFormat::Rewarded, "rw", "upgrade");
    journal.Take();
    w.Step(5);
    ads.Click();
    ads.Close();
    EXPECT_FALSE(ads.Overlay().visible);
    // Three seconds is longer than the whole countdown, so a reward still pending after the early
    // close would have appeared by now.
    w.Step(30);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Clicked:rw", "Hidden:rw"}));
}

TEST_F(PracticeAds, OnlyOneFullScreenAdAtATimeAndOnlyWhenLoaded) {
    ads.Load(AdFormat::Interstitial, "in");
    ads.Load(AdFormat::AppOpen, "ao");
    w.Step();
    ads.Show(AdFormat::Interstitial, "in", "show_full");
    // These two shows come while the interstitial holds the screen. Their events are dropped by
    // the Take below; what counts is the state they leave.
    ads.Show(AdFormat::AppOpen, "ao");
    ads.Show(AdFormat::Rewarded, "rw");
    w.Step();
    journal.Take();
    ads.Close();
    // The error is NotReady and not AlreadyShowing, which shows that Close freed the screen at
    // once.
    ads.Show(AdFormat::Interstitial, "in"); // used up by the first show
    w.Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Hidden:in", "DisplayFailed:in:FullscreenAdNotReady"}));
    // The refused show did not use up the app open ad, so it can still be shown later.
    EXPECT_TRUE(ads.IsReady(AdFormat::AppOpen, "ao"));
}

TEST_F(PracticeAds, AlreadyShowingIsReportedByName) {
    ads.Load(AdFormat::Interstitial, "in");
    ads.Load(AdFormat::AppOpen, "ao");
    w.Step();
    journal.Take();
    ads.Show(AdFormat::Interstitial, "in");
    // The app open ad is loaded, so the busy screen is the only reason left to refuse it.
    ads.Show(AdFormat::AppOpen, "ao");
    w.Step();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Displayed:in", "RevenuePaid:in",
                                                        "DisplayFailed:ao:FullscreenAdAlreadyShowing"}));
}

TEST_F(PracticeAds, BannerKeepsItsPlaceAndColourForTheUi) {
    ads.CreateBanner("bn", BannerPosition::TopCenter);
    // Position and colour are set before the banner is shown and must still be there once it is
    // visible.
    ads.SetBannerBackgroundColor("bn", Color::Black());
    ads.ShowBanner("bn");
    w.Step();
    EXPECT_TRUE(ads.Banner().visible);
    EXPECT_EQ(ads.Banner().position, BannerPosition::TopCenter);
    EXPECT_FLOAT_EQ(ads.Banner().background.a, 1.0f);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Loaded:bn", "Displayed:bn", "RevenuePaid:bn"}));
    ads.HideBanner("bn");
    EXPECT_FALSE(ads.Banner().visible);
}

TEST(PracticeAdSkip, TheCloseButtonComesOnlyAfterTheSkipTime) {
    TestWorld w{0.1f};
    PracticeAdMediation::Settings settings;
    settings.rewardedSeconds = 3.0f;
    settings.skipSeconds = 1.0f;
    PracticeAdMediation ads{w.world(), settings};
    AdJournal journal{ads};
    ads.Load(AdFormat::Rewarded, "rw");
    w.Step();
    ads.Show(AdFormat::Rewarded, "rw", "upgrade");
    // Three frames are 0.3 seconds, short of the 1 second skip time. The eight that follow bring
    // it to eleven frames, enough to allow closing but well short of the 3 seconds that earn the
    // reward.
    w.Step(3);
    EXPECT_FALSE(ads.Overlay().CanClose());
    ads.Close();
    EXPECT_TRUE(ads.Overlay().visible) << "no close before the skip time";
    w.Step(8);
    ASSERT_TRUE(ads.Overlay().CanClose());
    ads.Close();
    EXPECT_FALSE(ads.Overlay().visible);
    w.Step(30);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Loaded:rw", "Displayed:rw", "RevenuePaid:rw", "Hidden:rw"}))
        << "closed after the skip time but before the end: no reward";
}

} // namespace
} // namespace engine::test
