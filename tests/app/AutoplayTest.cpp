// The built-in newcomer plays the shipped map headless: how far it gets, that a seed replays the
// same game, and that a second session carries on from the first one's save.
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kFirstZoneId = "cb0bffc359656998d6a6add22688943e"; // Buy Zone Tank Blue Tang

struct Session {
    int exitCode = -1;
    std::string err;
    engine::Json prefs;
    /// The --stats file: frame figures and the timeline.
    engine::Json stats;
};

class Autoplay : public ::testing::Test {
protected:
    Session Play(const std::string& dataDir, double seconds, unsigned seed, bool fresh = true) {
        const fs::path stats = dir / (dataDir + "-" + std::to_string(++runs) + ".json");
        std::vector<std::string> args = {"--headless", "--autoplay",         "--seconds",   std::to_string(seconds),
                                         "--seed",     std::to_string(seed), "--data-dir",  (dir / dataDir).string(),
                                         "--stats",    stats.string(),       "--dump-prefs"};
        if (fresh) args.push_back("--reset-save");
        auto r = apptest::RunGame(args, dir);
        Session s;
        s.exitCode = r.exitCode;
        s.err = r.err;
        s.prefs = engine::Json::parse(r.out, nullptr, false);
        std::ifstream in(stats);
        s.stats = engine::Json::parse(in, nullptr, false);
        return s;
    }

    static const engine::Json& Timeline(const Session& s) {
        static const engine::Json none;
        return s.stats.is_object() && s.stats.contains("timeline") ? s.stats["timeline"] : none;
    }
    /// Game seconds of a timeline moment; a large number when it never came.
    static double At(const engine::Json& timeline, const char* key) {
        return timeline.is_object() && timeline.contains(key) && timeline[key].is_number() ? timeline[key].get<double>()
                                                                                           : 1e9;
    }
    static double LevelAt(const engine::Json& timeline, int level) {
        if (timeline.is_object() && timeline.contains("levels"))
            for (auto& l : timeline["levels"])
                if (l.value("level", -1) == level) return l.value("t", 1e9);
        return 1e9;
    }

    /// Keys that hold wall-clock moments differ between any two runs.
    static engine::Json WithoutClockTimes(engine::Json prefs) {
        for (auto it = prefs.begin(); it != prefs.end();)
            if (it.key().find("TIME") != std::string::npos || it.key().find("Time") != std::string::npos ||
                it.key().find("DATE") != std::string::npos || it.key().find("Date") != std::string::npos)
                it = prefs.erase(it);
            else
                ++it;
        return prefs;
    }

    test_support::TempDir tmp;
    fs::path dir = tmp.Path();
    int runs = 0;
};

} // namespace

// Seeds that once ran slow: the random stream moves every fish and visitor of the map.
class AutoplayPace : public Autoplay, public ::testing::WithParamInterface<unsigned> {};

TEST_P(AutoplayPace, ANewcomerReachesLevelTwoOnTimeAndThePaceIsInTheStats) {
    const Session s = Play("fresh", 300, GetParam());
    ASSERT_EQ(s.exitCode, 0) << s.err;
    ASSERT_TRUE(s.prefs.is_object());
    EXPECT_GE(apptest::IntPref(s.prefs, "LEVEL"), 2);
    EXPECT_EQ(apptest::IntPref(s.prefs, std::string("BUY_ZONE_REMAINNING_PRICE_COUNT") + kFirstZoneId, -1), 0)
        << "the first buy zone is paid off";

    // The pace a newcomer meets, in game seconds.
    const engine::Json& t = Timeline(s);
    ASSERT_TRUE(t.is_object()) << s.stats.dump();
    EXPECT_LE(At(t, "firstCatch"), 20);
    EXPECT_LE(At(t, "firstFullTank"), 120);
    EXPECT_LE(At(t, "firstMoney"), 150);
    ASSERT_FALSE(t["buyZones"].empty());
    EXPECT_EQ(t["buyZones"][0].value("name", ""), "Buy Zone Tank Blue Tang");
    EXPECT_LE(t["buyZones"][0].value("t", 1e9), 240);
    EXPECT_LE(LevelAt(t, 2), 360);
    EXPECT_LE(At(t, "firstCatch"), At(t, "firstFullTank"));
    EXPECT_LE(At(t, "firstMoney"), t["buyZones"][0].value("t", 1e9)) << "paid with money earned";
    // The frame figures are still written beside it.
    EXPECT_TRUE(s.stats.contains("frames") && s.stats.contains("meanMs") && s.stats.contains("scene"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayPace, ::testing::Values(1u, 2u));

TEST_F(Autoplay, PastTheLastZoneTheTapGuideAndTheBrokenTankDoNotStopPlay) {
    // From level 3 a tap guide masks the screen and a tank breaks; a newcomer taps the hole,
    // then goes on the repair trip.
    const Session s = Play("late", 1800, 1);
    ASSERT_EQ(s.exitCode, 0) << s.err;
    const engine::Json& t = Timeline(s);
    ASSERT_TRUE(t.is_object()) << s.stats.dump();
    EXPECT_GE(t.value("endLevel", 0), 3);
    EXPECT_FALSE(t["repairs"].empty()) << "the broken tank was mended";
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameGame) {
    const Session a = Play("a", 150, 3);
    const Session b = Play("b", 150, 3);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_TRUE(a.prefs.is_object());
    EXPECT_GT(apptest::IntPref(a.prefs, "TOTAL_COIN_EARN"), 0) << "it played, not stood";
    EXPECT_EQ(WithoutClockTimes(a.prefs), WithoutClockTimes(b.prefs));
    EXPECT_EQ(Timeline(a), Timeline(b));
}

TEST_F(Autoplay, ASecondSessionCarriesOnFromTheFirstOnesSave) {
    const Session first = Play("carry", 150, 2);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const int level = apptest::IntPref(first.prefs, "LEVEL");
    const int earned = apptest::IntPref(first.prefs, "TOTAL_COIN_EARN");
    ASSERT_GE(level, 1) << "the first session bought the first tank";

    const Session second = Play("carry", 200, 2, false);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const engine::Json& t = Timeline(second);
    EXPECT_EQ(t.value("startLevel", -1), level) << "it starts where the first stopped";
    for (auto& zone : t["buyZones"])
        EXPECT_NE(zone.value("name", ""), "Buy Zone Tank Blue Tang") << "nothing is bought twice";
    EXPECT_GE(apptest::IntPref(second.prefs, "LEVEL"), 2) << "and goes on to the next tank";
    EXPECT_GT(apptest::IntPref(second.prefs, "TOTAL_COIN_EARN"), earned);
    EXPECT_EQ(apptest::IntPref(second.prefs, std::string("BUY_ZONE_REMAINNING_PRICE_COUNT") + kFirstZoneId, -1), 0);
}
