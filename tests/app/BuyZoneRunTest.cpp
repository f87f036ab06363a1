/*
 * Plays the real game headless to check that a buy zone is paid off, that the purchase opens the
 * next tank, and that a restart keeps the result. The fixture seeds a save with coins, and each
 * run writes a script, starts the game on that same save and returns the scene and preference
 * dumps printed at its end. Because the data folder is shared, a second run in one test continues
 * where the first stopped. The static helpers read the dumps without throwing when an object or
 * key is absent.
 */
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kZone = "Island/Aquarium/Buy Zones/Buy Zone Tank Blue Tang";
const char* const kTank = "Island/Aquarium/Tanks/Tank Blue Tang";
const char* const kNextZone = "Island/Aquarium/Buy Zones/Buy Zone Tank Butterflyfish";
const char* const kZoneId = "cb0bffc359656998d6a6add22688943e";
const char* const kTankId = "3e7c4bb36a22032d841d20e609292b7e";

/// The shipped game from a fresh save that holds some coins, as a tester would grant them.
class BuyZoneRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.Path();
        fs::create_directories(dir / "data");
        // The store is a local, so it is destroyed when SetUp returns, before the game opens the
        // same save.
        engine::SqlitePreferenceStore store(engine::SqlitePreferenceStore::FileIn(dir / "data"));
        store.SetInt("COIN", 500);
    }

    struct Dumps {
        engine::Json scenes, prefs;
    };

    // Plays one session for the given game seconds on the shared save. The fixed seed keeps runs
    // comparable, and the run counter gives each script its own file: script1.jsonl, then
    // script2.jsonl.
    Dumps Run(double seconds, const std::string& script) {
        std::vector<std::string> args = {
            "--headless", "--seconds", std::to_string(seconds), "--data-dir",  (dir / "data").string(),
            "--seed",     "7",         "--dump-scene",          "--dump-prefs"};
        const fs::path file = dir / ("script" + std::to_string(++runs) + ".jsonl");
        std::ofstream(file) << script;
        args.push_back("--script");
        args.push_back(file.string());
        auto r = apptest::RunGame(args, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto [scenes, prefs] = apptest::SceneAndPrefs(r.out);
        return {scenes, prefs};
    }

    // Returns a null value when the dump or the path is absent, so callers test is_object() first.
    static engine::Json Object(const engine::Json& scenes, const std::string& path) {
        if (!scenes.is_object() || !scenes.contains("scenes")) return {};
        for (auto& s : scenes["scenes"])
            for (auto& o : s["objects"])
                if (o["path"] == path) return o;
        return {};
    }
    // A missing object counts as inactive: expecting true needs the object to be present, while
    // expecting false also holds once it is gone.
    static bool Active(const engine::Json& scenes, const std::string& path) {
        engine::Json o = Object(scenes, path);
        return o.is_object() && o.value("active", false);
    }
    // The fallback of -1 differs from the 0 and 1 the test expects, so an unwritten key can't pass
    // for a real value.
    static int Int(const engine::Json& prefs, const std::string& key, int fallback = -1) {
        return prefs.is_object() && prefs.contains(key) && prefs[key].is_number_integer() ? prefs[key].get<int>()
                                                                                          : fallback;
    }

    test_support::TempDir tmp;
    fs::path dir;
    int runs = 0;
};

} // namespace

TEST_F(BuyZoneRunTest, StandingOnTheFirstBuyZonePaysItOffAndOpensTheNextTank) {
    // Walking across the hall pays nothing on the way; once there, standing still pays it off.
    const Dumps run = Run(20, std::string("{\"t\": 0, \"walk_to\": \"Buy Zone Tank Blue Tang\", \"radius\": 0.3}\n"));
    ASSERT_TRUE(run.prefs.is_object()) << "the run dumped its save";
    EXPECT_EQ(Int(run.prefs, std::string("BUY_ZONE_REMAINNING_PRICE_COUNT") + kZoneId), 0) << run.prefs.dump();
    EXPECT_EQ(Int(run.prefs, std::string("IS_UNLOCK_BUY_ZONE") + kTankId), 1);
    // SetUp granted 500 coins, so 450 left means exactly 50 were spent.
    EXPECT_EQ(Int(run.prefs, "COIN"), 450) << "the price and nothing more was taken";
    EXPECT_EQ(Int(run.prefs, "LEVEL"), 1) << "buying the tank raised the level";
    EXPECT_TRUE(Active(run.scenes, kTank));
    EXPECT_FALSE(Active(run.scenes, kZone)) << "the sold zone is gone";
    EXPECT_TRUE(Active(run.scenes, kNextZone)) << "and the next one is for sale";

    // The next start keeps all of it, and the zone never shows again.
    const Dumps again = Run(2, "");
    EXPECT_TRUE(Active(again.scenes, kTank));
    EXPECT_FALSE(Active(again.scenes, kZone));
    EXPECT_TRUE(Active(again.scenes, kNextZone));
    EXPECT_EQ(Int(again.prefs, "COIN"), 450);
}
