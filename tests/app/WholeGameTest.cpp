// A new player's first minute, played by the real executable: dive into the sea, catch a bag of
// clownfish, carry them to the first tank, stock it.
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The script is written once and shared, while each Play names its own data directory under the
// temporary one, so runs with different names do not see each other's save.
struct WholeGameTest : ::testing::Test {
    WholeGameTest() {
        dir = tmp.Path();
        std::ofstream(dir / "catch.jsonl") << apptest::FirstMinuteCatch();
    }

    // Only the preferences are dumped, so the whole output is parsed as a single JSON value.
    // Broken output gives a value that is no object instead of an exception.
    engine::Json Play(const std::string& dataDir, double seconds = 60) {
        auto r =
            apptest::RunGame({"--headless", "--seconds", std::to_string(seconds), "--seed", "7", "--data-dir",
                              (dir / dataDir).string(), "--script", (dir / "catch.jsonl").string(), "--dump-prefs"},
                             dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return engine::Json::parse(r.out, nullptr, false);
    }

    // The bag is saved as JSON text inside a JSON string and has to be parsed a second time.
    // Entries with quantities 3 and 2 count as 5; a missing or unreadable bag counts as 0.
    static int Held(const engine::Json& prefs) {
        if (!prefs.is_object() || !prefs.contains("PLAYER_MAIN_BAG_DATA") || !prefs["PLAYER_MAIN_BAG_DATA"].is_string())
            return 0;
        engine::Json bag = engine::Json::parse(prefs["PLAYER_MAIN_BAG_DATA"].get<std::string>(), nullptr, false);
        int held = 0;
        if (bag.is_object() && bag.contains("Datas"))
            for (auto& entry : bag["Datas"])
                held += entry.value("Quantity", 0);
        return held;
    }

    /// Capacity of the tank model a new game owns.
    static int FirstTankCapacity() {
        std::ifstream in(fs::path(AQUARIUM_CONTENT_DIR) / "Datas" / "AllTankModels.json");
        engine::Json models = engine::Json::parse(in, nullptr, false);
        if (!models.is_object()) return -1;
        // The owned model is the one whose ID equals defaultModel. The fallback of -1 can never
        // equal a positive fish count, so a failed lookup fails the test.
        for (auto& m : models["Datas"])
            if (m.value("ID", "") == models.value("defaultModel", "")) return m.value("Capacity", -1);
        return -1;
    }

    /// Keys that hold wall-clock moments differ between any two runs.
    static engine::Json WithoutClockTimes(engine::Json prefs) {
        // Erasing returns the iterator after the removed entry, so the loop steps forward only
        // when it keeps one. The argument is a copy, and the caller's save stays whole.
        for (auto it = prefs.begin(); it != prefs.end();)
            if (it.key().find("TIME") != std::string::npos || it.key().find("Time") != std::string::npos ||
                it.key().find("DATE") != std::string::npos || it.key().find("Date") != std::string::npos)
                it = prefs.erase(it);
            else
                ++it;
        return prefs;
    }

    test_support::TempDir tmp;
    fs::path dir;
};

} // namespace

TEST_F(WholeGameTest, ACaughtFishEndsInTheFirstTankAndTheSameSeedGivesTheSameSave) {
    engine::Json prefs = Play("first");
    ASSERT_TRUE(prefs.is_object());

    ASSERT_TRUE(prefs.contains("PLAYER_MAIN_BAG_DATA"));
    std::string bag = prefs["PLAYER_MAIN_BAG_DATA"].is_string() ? prefs["PLAYER_MAIN_BAG_DATA"].get<std::string>()
                                                                : prefs["PLAYER_MAIN_BAG_DATA"].dump();
    // The entry has to stay in the bag after its quantity drops to 0, as the Held check below
    // expects. That is how an empty bag still shows that something was caught.
    EXPECT_NE(bag.find("DataID"), std::string::npos) << "the main bag held a fish: " << bag;

    int stocked = 0;
    // Finding the prefix at position 0 means the key starts with it; the rest of the key differs
    // per tank, so this adds up all tanks.
    for (auto& [key, value] : prefs.items())
        if (key.rfind("FishCount", 0) == 0 && value.is_number()) stocked += value.get<int>();
    EXPECT_GT(stocked, 0) << prefs.dump(1);
    EXPECT_EQ(stocked, FirstTankCapacity()) << "a new player fills the first tank in the first minute";
    EXPECT_EQ(Held(prefs), 0) << "every fish caught went into the tank";

    EXPECT_EQ(WithoutClockTimes(Play("second")), WithoutClockTimes(prefs));
}

TEST_F(WholeGameTest, ANewPlayerHoldsAFishWithinTwentySeconds) {
    // The same script is cut off at 20 seconds, while the catch must still be in the bag: fish
    // already moved into the tank would not count here.
    EXPECT_GT(Held(Play("quick", 20)), 0);
}
