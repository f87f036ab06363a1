/*
 * Boots the game headless on a data folder the test has put nothing in, then checks from the two
 * dumps that Map 0 is loaded and is also saved as the current map.
 */
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct StartupTest : ::testing::Test {
    StartupTest() { dir = tmp.Path(); }

    /// Runs the shipped content for `seconds`; returns the scene and prefs dumps.
    std::pair<engine::Json, engine::Json> Run(double seconds, const std::string& data) {
        auto r = apptest::RunGame(
            {"--headless", "--seconds", std::to_string(seconds), "--data-dir", data, "--dump-scene", "--dump-prefs"},
            dir);
        // A fatal ASSERT needs a function returning void, so a failed run is recorded here and its
        // output still parsed.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return apptest::SceneAndPrefs(r.out);
    }

    static bool HasScene(const engine::Json& dump, const std::string& name) {
        if (!dump.is_object() || !dump.contains("scenes")) return false;
        for (auto& s : dump["scenes"])
            if (s["name"] == name) return true;
        return false;
    }

    test_support::TempDir tmp;
    fs::path dir;
};

} // namespace

TEST_F(StartupTest, FreshInstallBootsThroughWorldIntoMapZero) {
    auto [scenes, prefs] = Run(10, (dir / "data").string());
    EXPECT_TRUE(HasScene(scenes, "Map 0")) << scenes.dump();
    // A malformed dump line parses to a discarded value, which cannot be indexed by key, so the
    // test stops before the lookup below.
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["CURRENT_MAP"], 0) << prefs.dump();
}
