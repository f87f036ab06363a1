/*
 * Launches the real game headless and checks where the diver ends up, using the scene and save
 * dumps printed at the end of a run. Run builds the command line, adds a script file if there are
 * lines to play, and splits the output into the two dumps; positions read from them are then
 * compared on the ground plane. Runs inside one test share a data folder, so their order matters:
 * a later run begins from what an earlier one saved. Each test has its own fixture and so its own
 * folder.
 */
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// NAN marks a position that was not found. Comparisons with NAN are false, so a missing object
// fails the distance checks instead of passing as a point at the origin.
struct Vec3 {
    double x = NAN, y = NAN, z = NAN;
};

/// Whole-game runs of the shipped content that share one save, so the diver carries its
/// position from one run into the next.
class DiverRunTest : public ::testing::Test {
protected:
    void SetUp() override { dir = tmp.Path(); }

    struct Dumps {
        engine::Json scenes, prefs;
    };

    /// Runs `seconds` of game time with the script lines given (none for an empty string).
    Dumps Run(double seconds, const std::string& script) {
        // The seed is fixed so that runs can be compared with each other. Both dump flags are
        // needed, because SceneAndPrefs takes the first output line as the scene and the second as
        // the save.
        std::vector<std::string> args = {
            "--headless", "--seconds", std::to_string(seconds), "--data-dir",  (dir / "data").string(),
            "--seed",     "7",         "--dump-scene",          "--dump-prefs"};
        if (!script.empty()) {
            const fs::path file = dir / ("script" + std::to_string(++runs) + ".jsonl");
            std::ofstream(file) << script;
            args.push_back("--script");
            args.push_back(file.string());
        }
        auto r = apptest::RunGame(args, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto [scenes, prefs] = apptest::SceneAndPrefs(r.out);
        return {scenes, prefs};
    }

    // The path must match in full from the root, unlike the bare name the scripts give to walk_to.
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

    // Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
    static double Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    test_support::TempDir tmp;
    fs::path dir;
    int runs = 0;
};

} // namespace

TEST_F(DiverRunTest, ScriptWalksTheDiverToANamedObjectAndTheNextRunStartsThere) {
    const Dumps first = Run(2, "");
    const Vec3 start = ObjectPosition(first.scenes, "Island/Player");
    ASSERT_FALSE(std::isnan(start.x)) << "the map has its diver: " << first.scenes.dump().substr(0, 400);

    // By name: the pier's deck lies in the open, a straight walk from where the diver starts.
    const Dumps walked = Run(8, "{\"t\": 0, \"walk_to\": \"Pier Deck\", \"radius\": 1.5}\n");
    const Vec3 target = ObjectPosition(walked.scenes, "Island/Pier/Pier Deck");
    const Vec3 end = ObjectPosition(walked.scenes, "Island/Player");
    // With the next check this puts the diver more than 1.0 and at most 1.7 from the deck's
    // position: the radius of 1.5 with a little slack on either side.
    EXPECT_LE(Across(end, target), 1.5 + 0.2) << "stopped within the radius of the target";
    EXPECT_GT(Across(end, target), 1.0) << "and let go of the stick there instead of walking on";
    EXPECT_GT(Across(end, start), 5.0) << "the diver really walked";
    EXPECT_LT(Across(SavedPosition(walked.prefs), end), 0.2) << "where it stopped was saved";

    const Dumps next = Run(2, "");
    EXPECT_LT(Across(ObjectPosition(next.scenes, "Island/Player"), end), 0.2)
        << "the next run starts where the last one was saved";
}

TEST_F(DiverRunTest, SpaceOnThePierDivesTheDiverIntoTheSea) {
    const Dumps run =
        Run(8, "{\"t\": 0, \"walk_to\": \"Pier Deck\", \"radius\": 1.5}\n{\"t\": 4, \"key\": \"space\"}\n");
    const Vec3 deck = ObjectPosition(run.scenes, "Island/Pier/Pier Deck");
    const Vec3 end = ObjectPosition(run.scenes, "Island/Player");
    // Walking alone stops about 1.5 from the deck, so only a dive can give 8.
    EXPECT_GT(end.x - deck.x, 8.0) << "the arc carried the diver well past the deck";
    EXPECT_LT(end.y, 0.0) << "and it floats at the sea surface, below the deck";
}

TEST_F(DiverRunTest, TheDiverStaysPutWhileALoadingScreenIsUp) {
    const Dumps idle = Run(1.2, "");
    const Vec3 start = ObjectPosition(idle.scenes, "Island/Player");
    ASSERT_FALSE(std::isnan(start.x)) << "the map is in by then";

    // The stick is held from the first frame, before the map has even loaded.
    const Dumps pushed = Run(1.2, "{\"t\": 0, \"move\": [1, 0]}\n");
    // Standing still proves something only if a loading screen is up at the end of the run, so
    // that is established first.
    bool loadingUp = false;
    for (auto& s : pushed.scenes["scenes"])
        for (auto& o : s["objects"])
            if ((o["path"] == "LoadingGUI" || o["path"] == "LoadingCanvas/Overlay") && o.value("active", false))
                loadingUp = true;
    ASSERT_TRUE(loadingUp) << "a loading screen still covers the map at 1.2 s";
    EXPECT_LT(Across(ObjectPosition(pushed.scenes, "Island/Player"), start), 0.05)
        << "the diver did not walk off behind it";
}
