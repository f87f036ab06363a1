/*
 * Checks the path of an analytics event: its name is normalised, it is held until the remote fetch
 * has ended, and it then goes out in order to the analytics client. The fixture installs a
 * recording client and the loggers, and tests call the loggers or raise the game's and the ad
 * manager's static events, which the loggers turn into named events. Most tests call `Fetch` and
 * then read what was recorded; those about milestones clear the record in between, to drop the
 * events sent at the start. The last test uses the local services and reads the file they write.
 */
#include "src/services/AnalyticsLogger.h"
#include "engine/core/Log.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"
#include "src/services/AdManager.h"
#include "src/services/AdsLogger.h"
#include "src/services/AnalyticEventExtension.h"
#include "src/services/AquariumLogger.h"
#include "src/services/AttributionLogger.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using API::Ads::AdManager;
using API::LogEvent::AnalyticEventExtension;
using API::LogEvent::AnalyticsLogger;

namespace {

// A run counts as a whole whatever it is made of: in "Get  --  Bonus" the spaces and dashes give
// one underscore, and in the "caf" case the two bytes of the accented letter and the space after
// it do too. A run at the end is kept as an underscore, so "Fish!" ends in "fish_".
TEST(EventNames, RunsOfOtherCharactersBecomeOneUnderscoreAndAllIsLowerCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"collect_Clown Fish!", "collect_clown_fish_"},
        {"unlock_featureTank (1)", "unlock_featuretank_1_"},
        {"show_rewarded_ads", "show_rewarded_ads"},
        {"Get  --  Bonus", "get_bonus"},
        {"caf\xC3\xA9 bar", "caf_bar"},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(AnalyticEventExtension::ToAnalyticEvent(in), out) << in;
}

/// The persistent loggers over a recording client and a scriptable remote-values client.
class Analytics : public ::testing::Test {
protected:
    // The services are installed before any logger is created, so a logger that looks them up on
    // starting finds these.
    Analytics() {
        recording = std::make_shared<engine::RecordingAnalytics>();
        auto& services = API::GameServices::Of(w.world());
        services.analytics = recording;
        // One object plays both roles, so events and attributed revenue end up in the same record.
        services.attribution = recording;
        auto fake = std::make_unique<engine::FakeRemoteConfig>(w.world());
        // Taken before the move, which hands over ownership but leaves the object where it is; the
        // pointer is good for as long as the services keep it.
        remote = fake.get();
        services.remoteConfig = std::move(fake);
        auto* g = w->CreateObject("AnalyticsLogger");
        logger = g->AddComponent<AnalyticsLogger>();
        g->AddComponent<API::LogEvent::AttributionLogger>();
        w->CreateObject("AdsLogger")->AddComponent<API::LogEvent::AdsLogger>();
    }
    // Creating the manager is what starts the fetch, so a test that needs events held must log
    // them before this call. The loop gives up after 600 steps, and the two steps after it let the
    // loggers notice the end and send what they hold.
    void Fetch() {
        auto* m = w->CreateObject("RemoteConfigManager")->AddComponent<API::RemoteConfig::RemoteConfigManager>();
        for (int i = 0; i < 600 && !m->IsFetchedDatas(); ++i)
            w.Step();
        w.Step(2);
    }
    std::vector<std::string> Names() const { return recording->EventNames(); }
    // Returns the first event of that name, or null. The pointer leads into the recorded list, so
    // use it before more events are logged or the list is cleared.
    const engine::RecordingAnalytics::LoggedEvent* Find(const std::string& name) const {
        for (const auto& e : recording->events)
            if (e.name == name) return &e;
        return nullptr;
    }

    engine::test::TestWorld w;
    std::shared_ptr<engine::RecordingAnalytics> recording;
    engine::FakeRemoteConfig* remote = nullptr;
    AnalyticsLogger* logger = nullptr;
};

TEST_F(Analytics, EventsWaitForTheFetchThenGoOutInOrderWithNormalisedNames) {
    w.Step(3);
    logger->LogAnalyticEvent("collect_Clown Fish!");
    GameAnalytics::LogEvent("unlock_feature" + std::string("Tank (1)"));
    GameAnalytics::LogEvent("use_pet", {{"name", "Cat 2"}});
    // Raised by hand in place of a real request; the format "rewarded" becomes part of the event
    // name `show_rewarded_ads`.
    AdManager::OnCallShowAds("rewarded", "collect reward", false);
    w.Step(30);
    EXPECT_TRUE(recording->events.empty()) << "nothing before the fetch";
    EXPECT_EQ(logger->PendingCount(), 4u);

    Fetch();
    // Five names for four held events: "login" is added when the fetch ends and goes ahead of
    // them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"login", "collect_clown_fish_", "unlock_featuretank_1_", "use_pet",
                                                 "show_rewarded_ads"}));
    EXPECT_TRUE(recording->collectionEnabled);
    EXPECT_DOUBLE_EQ(recording->sessionTimeout, 1800.0);
    ASSERT_EQ(recording->userProperties.size(), 1u);
    EXPECT_EQ(recording->userProperties[0].second, "Google");
    const auto* pet = Find("use_pet");
    ASSERT_TRUE(pet && pet->parameters.size() == 1);
    EXPECT_EQ(std::get<std::string>(pet->parameters[0].value), "Cat 2") << "values are sent unchanged";
    const auto* show = Find("show_rewarded_ads");
    ASSERT_TRUE(show && show->parameters.size() == 2);
    EXPECT_EQ(show->parameters[0].name, "has_ads");
    // The flag is sent as the text "False", not as a number or a boolean.
    EXPECT_EQ(std::get<std::string>(show->parameters[0].value), "False");
    EXPECT_EQ(std::get<std::string>(show->parameters[1].value), "collect reward");

    // Once the fetch is over an event goes straight out, so no step is needed before the check.
    logger->LogAnalyticEvent("After Fetch");
    EXPECT_EQ(Names().back(), "after_fetch");
}

// Holding must end with the fetch, whether it worked or not; otherwise a player without a
// connection would have events held for the whole run.
TEST_F(Analytics, AFailedFetchStillReleasesTheHeldEvents) {
    remote->fetchMode = engine::FakeRemoteConfig::FetchMode::Fails;
    remote->dependencies = engine::DependencyStatus::UnavailableOther;
    logger->LogAnalyticEvent("level_start");
    auto* m = w->CreateObject("RemoteConfigManager")->AddComponent<API::RemoteConfig::RemoteConfigManager>();
    (void)m;
    w.Step(20);
    // A failed check still ends the fetch with the defaults, so the held event goes out then.
    EXPECT_EQ(Names().back(), "level_start");
}

// No remote manager is created here, so the fetch never ends. Of 1005 events 1000 are held, and
// the five dropped ones share a single log line.
TEST_F(Analytics, WithoutAFetchEventsAreHeldUpToALimit) {
    engine::LogCapture log;
    for (int i = 0; i < 1005; ++i)
        logger->LogAnalyticEvent("collect_fish");
    w.Step(5);
    EXPECT_TRUE(recording->events.empty());
    EXPECT_EQ(logger->PendingCount(), 1000u);
    const auto& lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Analytics events dropped") != std::string::npos; }),
        1);
}

TEST_F(Analytics, LevelUpRevenueAndAdMilestones) {
    Fetch();
    recording->events.clear();
    // The level is already raised when `OnLevelUp` fires, so a stored 4 is logged as level 3 won.
    w.prefs().SetInt("LEVEL", 4);
    DataManager::OnLevelUp();
    engine::AdInfo info;
    info.adUnitId = "rw";
    info.format = engine::AdFormat::Rewarded;
    info.networkName = "Scripted";
    info.placement = "upgrade";
    info.countryCode = "ZZ";
    info.revenue = 0.02;
    AdManager::OnMediationAdsRevenuePaid(info);
    // Five interstitials pass the marks at 3 and 5, and three videos pass the one at 3; the counts
    // between them log nothing.
    for (int i = 0; i < 5; ++i)
        AdManager::OnInterShowed();
    for (int i = 0; i < 3; ++i)
        AdManager::OnVideoShowed();

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"level_win", "ad_impression", "interpass_3", "interpass_5", "rewardpass_3"}));
    EXPECT_EQ(std::get<std::int64_t>(Find("level_win")->parameters[0].value), 3) << "the level just completed";
    const auto& impression = Find("ad_impression")->parameters;
    std::vector<std::string> names;
    for (const auto& p : impression)
        names.push_back(p.name);
    // The order is part of the check, and the next one relies on it by reading the value at index
    // 4.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value",
                                               "placement", "country_code", "ad_format"}));
    EXPECT_DOUBLE_EQ(std::get<double>(impression[4].value), 0.02);
    // The same payment must also reach attribution, exactly once.
    ASSERT_EQ(recording->revenue.size(), 1u);
    EXPECT_EQ(recording->revenue[0].currency, "USD");
    EXPECT_EQ(recording->revenue[0].source, engine::AttributionService::kMediationSource);
    EXPECT_EQ(recording->revenue[0].placement, "upgrade");
    EXPECT_DOUBLE_EQ(recording->revenue[0].revenue, 0.02);
}

// Milestones count changes, not reports: each round reports a full bag twice and then frees it,
// which makes 10 full bags in ten rounds and not 20.
TEST_F(Analytics, TheMapCountsFullBagsAndBonusMoneyPiles) {
    Fetch();
    recording->events.clear();
    auto* aquarium = w->CreateObject("AquariumLogger")->AddComponent<API::LogEvent::AquariumLogger>();
    for (int i = 0; i < 10; ++i) {
        aquarium->OnMainBagAbilityChanged(false);
        aquarium->OnMainBagAbilityChanged(false); // the bag reports again while still full
        aquarium->OnMainBagAbilityChanged(true);
    }
    // Goes one past the mark at 5, so that logging again at 6 would be noticed.
    for (int i = 0; i < 6; ++i)
        aquarium->OnCollectBonusMoney();
    EXPECT_EQ(aquarium->PlayerBagFullCount(), 10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"collectfish_5", "collectfish_10", "collectmoney_5"}));
}

// An event logged while the switch is off is gone for good: after switching on again, the later
// "level_start" is the only one recorded and "held" does not reappear.
TEST_F(Analytics, TheSavedSwitchTurnsLoggingOff) {
    AnalyticsLogger::SetAnalyticsOn(false);
    logger->LogAnalyticEvent("held");
    Fetch();
    AnalyticsLogger::LogLevelStart(2);
    EXPECT_TRUE(recording->events.empty());
    EXPECT_FALSE(recording->collectionEnabled);
    AnalyticsLogger::SetAnalyticsOn(true);
    AnalyticsLogger::LogLevelStart(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"level_start"});
}

TEST(AnalyticsFile, TheLocalServicesWriteJsonLinesUnlessTurnedOff) {
    for (bool on : {true, false}) {
        // Both passes get a folder and a world of their own, so a file from the first cannot be
        // found by the second.
        test_support::TempDir dir("analytics");
        engine::test::TestWorld w;
        API::GameServices::InstallLocal(w.world(), dir.Path(), on);
        auto* m = w->CreateObject("RemoteConfigManager")->AddComponent<API::RemoteConfig::RemoteConfigManager>();
        auto* logger = w->CreateObject("AnalyticsLogger")->AddComponent<AnalyticsLogger>();
        logger->LogAnalyticEvent("Level Start", {"level", std::int64_t(1)});
        for (int i = 0; i < 600 && !m->IsFetchedDatas(); ++i)
            w.Step();
        w.Step(2);
        const auto file = dir.Path() / "analytics.jsonl";
        if (!on) {
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        // Read while the world still exists, so the event must already be in the file and not wait
        // for shutdown.
        std::ifstream in(file);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        // Matches the whole line, which fixes the order of the keys and the absence of spaces as
        // well as the normalised name.
        EXPECT_NE(text.find(R"({"kind":"event","name":"level_start","params":[{"name":"level","value":1}]})"),
                  std::string::npos)
            << text;
    }
}

} // namespace
