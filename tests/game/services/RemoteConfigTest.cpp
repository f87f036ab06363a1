/*
 * Drives the start-up fetch of remote values from the defaults to the fields the game reads. The
 * fixture puts a scriptable client into the game services; Boot then creates the manager that
 * fetches and the holder whose fields supply defaults and receive results. Tests script the client
 * first, call Boot, and step frames until the manager reports the fetch as ended, which it does
 * after a failure too. The last test uses the local services instead, with values from a JSON
 * file.
 */
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/FakeRemoteConfig.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigHelper.h"
#include "src/services/RemoteConfigManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cfloat>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using API::RemoteConfig::RemoteConfigHelper;
using API::RemoteConfig::RemoteConfigManager;

namespace {

/// The first scene's two remote-value objects over a scriptable client.
class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        auto fake = std::make_unique<engine::FakeRemoteConfig>(w.world());
        // Ownership moves to the services on the next line; this raw pointer is good only while
        // they hold the fake.
        client = fake.get();
        API::GameServices::Of(w.world()).remoteConfig = std::move(fake);
    }

    /// Creates both managers (the holder with its scene values), then lets them start.
    void Boot() {
        manager = w->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        auto* g = w->CreateObject("AquariumRemoteDataManager");
        // The fields must hold their scene values before the holder starts, because they become
        // the client's defaults: the 6 set here comes back as the default of
        // level_unlock_daily_quest.
        g->SetActive(false);
        data = g->AddComponent<AquariumRemoteDataManager>();
        data->MoneyStackToBonus = 25;
        data->LevelUnlockDailyQuest = 6;
        data->CollectMoneyBonusPercent = 0.25f;
        g->SetActive(true);
    }

    void StepUntilFetched(double maxSeconds = 10.0) {
        // The default limit is 600 frames. Running out is silent, so callers check IsFetchedDatas
        // themselves; Boot has to come first, as manager is null until then.
        for (int i = 0; i < maxSeconds * 60 && !manager->IsFetchedDatas(); ++i)
            w.Step();
    }

    engine::test::TestWorld w;
    engine::FakeRemoteConfig* client = nullptr;
    RemoteConfigManager* manager = nullptr;
    AquariumRemoteDataManager* data = nullptr;
};

TEST_F(RemoteConfigTest, FetchedValuesOverwriteTheFieldsAndMissingKeysKeepTheSceneValues) {
    client->server = {{"money_stack_to_bonus", "45"}, {"turn_on_pipe_mini_game", "false"}, {"test_5_11", "hello"}};
    int completions = 0;
    auto sub = RemoteConfigManager::OnFetchComplete.Subscribe([&] { ++completions; });
    Boot();
    EXPECT_FALSE(manager->IsFetchedDatas());
    StepUntilFetched();
    ASSERT_TRUE(manager->IsFetchedDatas());
    EXPECT_TRUE(manager->FetchSucceeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(data->MoneyStackToBonus, 45);
    EXPECT_FALSE(data->TurnOnPipeMiniGame);
    EXPECT_EQ(data->testValue, "hello");
    EXPECT_EQ(data->LevelUnlockDailyQuest, 6) << "a key missing on the server yields the value set in the scene";
    EXPECT_FLOAT_EQ(data->CollectMoneyBonusPercent, 0.25f);
    EXPECT_EQ(std::get<std::int64_t>(client->Defaults().at("level_unlock_daily_quest")), 6);
    EXPECT_EQ(std::get<std::string>(client->Defaults().at("test_android")), "") << "no saved ad settings yet";
    EXPECT_EQ(client->Fetches(), 1);
}

TEST_F(RemoteConfigTest, TypedReadsNarrowIntegersAndDoubles) {
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1.
    client->server = {{"money_stack_to_bonus", "4294967297"},
                      {"collect_money_bonus_percent", "0.1"},
                      {"level_start_show_inter", "-3"}};
    Boot();
    StepUntilFetched();
    EXPECT_EQ(data->MoneyStackToBonus, 1) << "a 64-bit value is cut to its low 32 bits";
    EXPECT_EQ(RemoteConfigHelper::GetInt("money_stack_to_bonus"), 1);
    EXPECT_EQ(data->CollectMoneyBonusPercent, 0.1f) << "the nearest float to 0.1";
    EXPECT_EQ(data->LevelStartShowInter, -3);
    EXPECT_EQ(RemoteConfigHelper::GetString("no_such_key"), "");
}

TEST(RemoteFloatReads, ValuesBeyondFloatOrNotFiniteStayUsableNumbers) {
    using engine::RemoteValue, engine::ValueSource;
    // 1e300 fits a double but not a float, whose limit is about 3.4e38, so it is held at the limit
    // with its sign. Infinity is not held there: like NaN it becomes 0.
    EXPECT_EQ(RemoteConfigHelper::NarrowFloat(RemoteValue("1e300", ValueSource::Remote)), FLT_MAX);
    EXPECT_EQ(RemoteConfigHelper::NarrowFloat(RemoteValue("-1e300", ValueSource::Remote)), -FLT_MAX);
    EXPECT_EQ(RemoteConfigHelper::NarrowFloat(RemoteValue("inf", ValueSource::Remote)), 0.0f);
    EXPECT_EQ(RemoteConfigHelper::NarrowFloat(RemoteValue("nan", ValueSource::Remote)), 0.0f);
    EXPECT_EQ(RemoteConfigHelper::NarrowFloat(RemoteValue("2.5", ValueSource::Remote)), 2.5f);
}

// One way for the fetch to fail: the state of the dependencies, how the client answers, and text
// the log must then contain.
struct FailureCase {
    // Also ends the generated test's name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    engine::DependencyStatus dependencies;
    engine::FakeRemoteConfig::FetchMode fetch;
    const char* logLine;
};
// GoogleTest finds this by argument type and prints the case by name instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FetchFailure : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailure, StartUpGoesOnWithTheDefaults) {
    const FailureCase& c = GetParam();
    client->dependencies = c.dependencies;
    client->fetchMode = c.fetch;
    // A value that must not arrive: 99 in the field would mean a failed fetch was applied, where
    // 25 is the scene value.
    client->server = {{"money_stack_to_bonus", "99"}};
    int completions = 0;
    auto sub = RemoteConfigManager::OnFetchComplete.Subscribe([&] { ++completions; });
    engine::LogCapture log;
    Boot();
    w.StepSeconds(4.0);
    StepUntilFetched(2.0);
    ASSERT_TRUE(manager->IsFetchedDatas()) << "the fetch ends within about 5 s whatever happens";
    EXPECT_FALSE(manager->FetchSucceeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(data->MoneyStackToBonus, 25);
    EXPECT_EQ(data->LevelUnlockDailyQuest, 6);
    EXPECT_TRUE(log.Contains(c.logLine));
    w.StepSeconds(6.0);
    EXPECT_EQ(completions, 1) << "the time-out and a late answer do not complete twice";
}

// The first case leaves the fetch itself on Succeeds, so only the missing dependency can stop it;
// the last gets no answer at all and ends through the time-out.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, FetchFailure,
    ::testing::Values(FailureCase{"DependenciesMissing", engine::DependencyStatus::UnavailableMissing,
                                  engine::FakeRemoteConfig::FetchMode::Succeeds, "CloudInitFalse"},
                      FailureCase{"FetchFails", engine::DependencyStatus::Available,
                                  engine::FakeRemoteConfig::FetchMode::Fails, "Cloud fetch failed"},
                      FailureCase{"FetchNeverAnswers", engine::DependencyStatus::Available,
                                  engine::FakeRemoteConfig::FetchMode::NeverAnswers, "timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, AThrowingListenerDoesNotStopTheFlag) {
    // Throws inside the completion event. The flag must be set regardless, or code waiting on
    // IsFetchedDatas would wait for ever, and the message must still reach the log.
    auto sub = RemoteConfigManager::OnFetchComplete.Subscribe([] { throw std::runtime_error("listener broke"); });
    engine::LogCapture log;
    Boot();
    StepUntilFetched();
    EXPECT_TRUE(manager->IsFetchedDatas());
    EXPECT_TRUE(log.Contains("listener broke"));
}

TEST_F(RemoteConfigTest, SecretsStayOutOfTheLog) {
    // Secrets come in by three ways: the saved settings, the remote value of the ad key, and
    // another key. Each holds the word SECRET, so one search finds them all.
    w.prefs().SetString("Settings", R"({"sdkKey":"SAVED-SECRET"})");
    client->server = {{"test_android", R"({"sdkKey":"REMOTE-SECRET"})"},
                      {"partner_api_key", "KEY-SECRET"},
                      {"money_stack_to_bonus", "40"}};
    engine::LogCapture log;
    Boot();
    StepUntilFetched();
    ASSERT_TRUE(manager->IsFetchedDatas());
    // Shows that the log does list fetched values; without this, an empty log would pass the
    // search below.
    EXPECT_TRUE(log.Contains("Cloud Fetch Complete: "));
    EXPECT_TRUE(log.Contains("money_stack_to_bonus: 40"));
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(std::get<std::string>(client->Defaults().at("test_android")), R"({"sdkKey":"SAVED-SECRET"})")
        << "the saved ad settings are the ad key's default";
}

TEST(LocalServices, ValuesFromTheDataDirFileReachTheFieldsAndAnalyticsGoToItsLog) {
    namespace fs = std::filesystem;
    test_support::TempDir tmp("aq-services");
    const fs::path dir = tmp.Path();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // services are installed.
    std::ofstream(dir / "remote_config.json") << R"({"money_stack_to_bonus": 77, "turn_on_pipe_mini_game": false})";
    {
        // An inner scope ends the world before the log file is looked for and before the temporary
        // directory goes.
        engine::test::TestWorld w;
        API::GameServices& services = API::GameServices::InstallLocal(w.world(), dir);
        ASSERT_TRUE(services.remoteConfig && services.ads && services.analytics && services.connectionCheck);
        w->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        // No scene values are set here, so the fields' own initial values serve as defaults, such
        // as 2 for LevelUnlockDailyReward.
        auto* data = w->CreateObject("AquariumRemoteDataManager")->AddComponent<AquariumRemoteDataManager>();
        for (int i = 0; i < 600 && !RemoteConfigManager::Ins()->IsFetchedDatas(); ++i)
            w.Step();
        ASSERT_TRUE(RemoteConfigManager::Ins()->IsFetchedDatas());
        EXPECT_TRUE(RemoteConfigManager::Ins()->FetchSucceeded());
        EXPECT_EQ(data->MoneyStackToBonus, 77);
        EXPECT_FALSE(data->TurnOnPipeMiniGame);
        EXPECT_EQ(data->LevelUnlockDailyReward, 2) << "keys the file lacks keep their defaults";
        services.analytics->LogEvent("level_win");
    }
    EXPECT_TRUE(fs::exists(dir / "analytics.jsonl"));
}

} // namespace
