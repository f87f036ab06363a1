/*
 * Checks how remote settings are converted and layered, first for a config that loads from a file
 * or URL, then for a scripted fake. Defaults are set, a fetch is started, and its callback arrives
 * while the world is stepped. After a successful fetch a lookup prefers the fetched value, then
 * the bundled one, then the default. After a failed fetch the defaults stay in force, and even the
 * bundled values remain out of sight.
 */
#include "LocalHttpServer.h"
#include "ServiceFixture.h"
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/LocalRemoteConfig.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

struct ReadCase {
    const char* text;
    bool b;
    std::int64_t l;
    double d;
};

TEST(RemoteValueReads, ReadTheTextAsTheAskedType) {
    // Conversions report no failure: text that does not suit the asked type reads as false or
    // zero. So "0.1" is 0 as a long but 0.1 as a double, " 7 " is read despite its spaces, and
    // "inf", "nan" and the overflowing "1e999" come back as 0. "5000000000" needs more than 32
    // bits, and it is false as a boolean although it is not zero.
    const ReadCase cases[] = {
        {"true", true, 0, 0.0},     {"TRUE", true, 0, 0.0},   {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},       {"no", false, 0, 0.0},    {"5000000000", false, 5000000000LL, 5e9},
        {"-12", false, -12, -12.0}, {"0.1", false, 0, 0.1},   {" 7 ", false, 7, 7.0},
        {"abc", false, 0, 0.0},     {"", false, 0, 0.0},      {"inf", false, 0, 0.0},
        {"nan", false, 0, 0.0},     {"1e999", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteValue v(c.text, ValueSource::Remote);
        EXPECT_EQ(v.BooleanValue(), c.b);
        EXPECT_EQ(v.LongValue(), c.l);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d);
        // Reading a value as another type must leave its text alone; " 7 " keeps its spaces.
        EXPECT_EQ(v.StringValue(), c.text);
    }
}

class LocalRemote : public ::testing::Test {
protected:
    void SetUp() override { dir = tmp.Path(); }

    std::string WriteFile(const std::string& text) {
        auto path = dir / "remote.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a config can open it.
        std::ofstream(path) << text;
        return path.string();
    }

    /// Sets defaults, fetches, steps until the fetch answers.
    FetchResult DefaultsThenFetch(RemoteConfig& rc) {
        rc.SetDefaults({{"level_start_show_inter", std::int64_t{3}},
                        {"turn_on_pipe_mini_game", false},
                        {"collect_money_bonus_percent", 0.5},
                        {"test_5_11", std::string("local")}},
                       {});
        std::optional<FetchResult> got;
        rc.Fetch([&](FetchResult r) { got = r; });
        EXPECT_TRUE(StepUntil(w, [&] { return got.has_value(); }));
        // If no answer came, the expectation above has already failed the test; an empty result
        // lets the caller carry on.
        return got.value_or(FetchResult{});
    }

    TestWorld w;
    test_support::TempDir tmp;
    std::filesystem::path dir;
};

TEST_F(LocalRemote, FileValuesOverlayTheBundledOnesOverTheDefaults) {
    LocalRemoteConfig::Settings s;
    // The layers disagree on purpose. level_start_show_inter is 3 by default, 2 in the bundle and
    // 5000000000 in the file, so the value read tells which layer won; turn_on_pipe_mini_game is
    // false by default and true only in the bundle.
    s.bundled = {{"turn_on_pipe_mini_game", true}, {"level_start_show_inter", 2}};
    s.source = WriteFile(R"({"level_start_show_inter": 5000000000, "test_android": {"MaxClickFull": 4}})");
    LocalRemoteConfig rc(w.world(), s);
    FetchResult r = DefaultsThenFetch(rc);
    EXPECT_TRUE(r.success) << r.error;
    EXPECT_TRUE(rc.GetBool("turn_on_pipe_mini_game"));
    EXPECT_EQ(rc.GetLong("level_start_show_inter"), 5000000000LL);
    EXPECT_DOUBLE_EQ(rc.GetDouble("collect_money_bonus_percent"), 0.5);
    EXPECT_EQ(rc.GetValue("collect_money_bonus_percent").Source(), ValueSource::Default);
    // A nested object is handed out as compact JSON text, without the space that follows the colon
    // in the file.
    EXPECT_EQ(rc.GetString("test_android"), R"({"MaxClickFull":4})");
    // An unknown key is not an error; its source tells it apart from a key that has a default.
    EXPECT_EQ(rc.GetValue("missing").Source(), ValueSource::Static);
    std::vector<std::string> keys;
    for (auto& [k, v] : rc.AllValues())
        keys.push_back(k);
    // A key present in several layers is listed once, the keys are sorted, and asking for
    // "missing" above has not added it.
    EXPECT_EQ(keys, (std::vector<std::string>{"collect_money_bonus_percent", "level_start_show_inter", "test_5_11",
                                              "test_android", "turn_on_pipe_mini_game"}));
}

TEST_F(LocalRemote, AFailedFetchStillAnswersAndKeepsTheDefaults) {
    const std::pair<const char*, std::string> sources[] = {
        {"missing file", (dir / "absent.json").string()},
        {"not an object", WriteFile("[1, 2")},
        {"nested too deep", WriteFile("{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}")},
        {"https", "https://127.0.0.1:1/values.json"},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        LocalRemoteConfig::Settings s;
        s.bundled = {{"test_5_11", "bundled"}};
        s.source = source;
        LocalRemoteConfig rc(w.world(), s);
        FetchResult r = DefaultsThenFetch(rc);
        EXPECT_FALSE(r.success);
        EXPECT_FALSE(r.error.empty());
        // The default shows here, not the bundled text for the same key, because the fetch failed.
        EXPECT_EQ(rc.GetString("test_5_11"), "local");
        EXPECT_EQ(rc.GetLong("level_start_show_inter"), 3);
    }
}

TEST_F(LocalRemote, FetchesFromAUrl) {
    LocalHttpServer server(LocalHttpServer::Reply(200, R"({"money_stack_to_bonus": 12, "test_5_11": "served"})"));
    LocalRemoteConfig::Settings s;
    s.source = server.Url("/values.json");
    s.fetchTimeoutSeconds = 1e6; // the answer is awaited in stepped frames, not seconds
    LocalRemoteConfig rc(w.world(), s);
    FetchResult r = DefaultsThenFetch(rc);
    EXPECT_TRUE(r.success) << r.error;
    EXPECT_EQ(rc.GetLong("money_stack_to_bonus"), 12);
    EXPECT_EQ(rc.GetString("test_5_11"), "served");
    // The server stores the request line before it replies, so the line is in place once the fetch
    // has succeeded.
    EXPECT_EQ(server.LastRequest(), "GET /values.json HTTP/1.1");
}

TEST_F(LocalRemote, AServerThatNeverAnswersTimesOutOnTheRealClock) {
    LocalHttpServer server("", false);
    LocalRemoteConfig::Settings s;
    s.source = server.Url("/values.json?key=s3cr3tK3y");
    s.fetchTimeoutSeconds = 0.5;
    LocalRemoteConfig rc(w.world(), s);
    // Scaled time stands still from here on, so the timeout can only run out if it counts unscaled
    // frame time.
    w->Clock().timeScale = 0.0f;
    LogCapture log;
    std::optional<FetchResult> got;
    rc.Fetch([&](FetchResult r) { got = r; });
    // Four frames of 0.1 s make 0.4 s, still short of the 0.5 s limit. Two more reach 0.6 s, which
    // avoids relying on five rounded steps adding up to exactly 0.5.
    w.StepDelta(0.1f, 4);
    EXPECT_FALSE(got.has_value());
    w.StepDelta(0.1f, 2);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->success);
    EXPECT_NE(got->error.find("timed out"), std::string::npos);
    // The query string of the source holds a key, and no logged line may repeat it, not even when
    // the fetch fails.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find("s3cr3tK3y"), std::string::npos) << line;
}

TEST(FakeRemote, FailsNeverAnswersOrReportsItsDependencyStatus) {
    TestWorld w;
    FakeRemoteConfig rc(w.world());
    rc.dependencies = DependencyStatus::UnavailableUpdateRequired;
    std::optional<DependencyStatus> status;
    rc.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    w.Step();
    EXPECT_EQ(status, DependencyStatus::UnavailableUpdateRequired);

    rc.SetDefaults({{"k", std::int64_t{1}}}, {});
    rc.server = {{"k", "2"}};
    rc.fetchMode = FakeRemoteConfig::FetchMode::Fails;
    std::optional<FetchResult> got;
    rc.Fetch([&](FetchResult r) { got = r; });
    w.Step();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->success);
    // The server value "2" stays hidden after the failure, so the default 1 is still read.
    EXPECT_EQ(rc.GetLong("k"), 1);

    got.reset();
    rc.fetchMode = FakeRemoteConfig::FetchMode::NeverAnswers;
    rc.Fetch([&](FetchResult r) { got = r; });
    // A hundred frames pass without a callback, so a caller facing this mode needs a time limit of
    // its own.
    w.Step(100);
    EXPECT_FALSE(got.has_value());

    rc.fetchMode = FakeRemoteConfig::FetchMode::Succeeds;
    // A new fetch may start although the previous one never answered.
    rc.Fetch([&](FetchResult r) { got = r; });
    w.Step();
    EXPECT_TRUE(got && got->success);
    EXPECT_EQ(rc.GetLong("k"), 2);
    // Fetches are counted when asked for, whatever their end: one failed, one never answered, one
    // succeeded.
    EXPECT_EQ(rc.Fetches(), 3);
}

} // namespace
} // namespace engine::test
