/*
 * Plays the game executable three times on one data directory and checks where the diver ends up
 * after each run. Run writes the script to a file, starts the game and parses the two dump lines
 * it prints; ObjectPosition and SavedPosition then read a place out of the scene dump or the save,
 * and Across compares two places. The order of the runs matters, because each one starts from the
 * save the run before it left.
 */
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Coordinates start as NaN, which compares false with everything, so a place that was not found
// fails the distance checks instead of passing for the origin.
struct Vec3 {
    double x = NAN, y = NAN, z = NAN;
};

/// Whole-game runs of the shipped content that share one save, so the diver carries its
/// position from one run into the next.
class WalkToTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test runs that go on at the same time out of each
        // other's saves.
        dir = fs::temp_directory_path() / ("aq-walkto-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Dumps {
        engine::Json scenes, prefs;
    };

    /// Runs `seconds` of game time with the script lines given (none for an empty string).
    Dumps Run(double seconds, const std::string& script) {
        std::vector<std::string> args = {"--headless", "--seconds",   std::to_string(seconds), "--data-dir",
                                         (dir / "data").string(), "--seed", "7", "--dump-scene", "--dump-prefs"};
        if (!script.empty()) {
            // The counter gives each script its own file, so a later run leaves the earlier script
            // in place.
            const fs::path file = dir / ("script" + std::to_string(++runs) + ".jsonl");
            std::ofstream(file) << script;
            args.push_back("--script");
            args.push_back(file.string());
        }
        auto r = apptest::RunGame(args, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::string sceneLine, prefsLine;
        // The scene dump is on the first line and the preferences on the second. Parsing does not
        // throw: a broken line gives a value that is no object, which the position readers turn
        // into NaN.
        std::getline(lines, sceneLine);
        std::getline(lines, prefsLine);
        return {engine::Json::parse(sceneLine, nullptr, false), engine::Json::parse(prefsLine, nullptr, false)};
    }

    static Vec3 ObjectPosition(const engine::Json& scenes, const std::string& path) {
        if (!scenes.is_object() || !scenes.contains("scenes")) return {};
        for (auto& s : scenes["scenes"])
            for (auto& o : s["objects"])
                if (o["path"] == path) return {o["position"][0], o["position"][1], o["position"][2]};
        return {};
    }

    static Vec3 SavedPosition(const engine::Json& prefs) {
        const std::string key = "PLAYER_LAST_POSITION_KEY";
        if (!prefs.is_object() || !prefs.contains(key + "_x")) return {};
        return {prefs[key + "_x"], prefs[key + "_y"], prefs[key + "_z"]};
    }

    // Height is left out: 3 apart in x and 4 in z is a distance of 5, whatever y is.
    static double Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    fs::path dir;
    int runs = 0;
};

} // namespace

TEST_F(WalkToTest, ScriptWalksTheDiverBackToANamedObject) {
    // Walk forward first, so the diver starts the next run away from the map's origin.
    const Dumps walked = Run(3, "{\"t\": 0, \"move\": [0, 1]}\n");
    const Vec3 away = SavedPosition(walked.prefs);
    ASSERT_GT(away.z, 5.0) << "the stick moved the diver and its position was saved: " << walked.prefs.dump();

    const Dumps restored = Run(2, "");
    const Vec3 start = ObjectPosition(restored.scenes, "Island/Player");
    EXPECT_LT(Across(start, away), 0.2) << "the next run starts where the last one was saved";

    const Dumps back = Run(8, "{\"t\": 0, \"walk_to\": \"PoolObjects\", \"radius\": 1.5}\n");
    const Vec3 target = ObjectPosition(back.scenes, "PoolObjects");
    const Vec3 end = ObjectPosition(back.scenes, "Island/Player");
    // The two bounds form a ring around the target: ending 1.4 away passes, 1.8 means the diver
    // stopped too early, and 0.3 means it kept walking.
    EXPECT_LE(Across(end, target), 1.5 + 0.2) << "stopped within the radius of the target";
    EXPECT_GT(Across(end, target), 1.0) << "and let go of the stick there instead of walking on";
    EXPECT_LT(Across(SavedPosition(back.prefs), end), 0.2);
}
