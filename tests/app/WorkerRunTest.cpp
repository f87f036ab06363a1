// A worker hired on the shipped map stocks the tanks while the diver stands still.
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// Appended to the buy-zone prefix, this id forms the preference that marks the worker as hired.
// The tank ids below are appended to FishCount in the same way.
const char* const kWorkerId = "5f2c8e9a1b7d4e63a0c9f18b2d6e7a41";
const char* const kTankIds[] = {"9ab45c0482cf96ae3aad5376f6e39342", "5f0c2a9e7b1d4c3e8a6f2b9d0e4c7a15"};

} // namespace

TEST(WorkerRun, AHiredWorkerDivesFromTheRampAndStocksTheClownfishTanksAlone) {
    test_support::TempDir tmp;
    const fs::path dir = tmp.Path();
    {
        // The inner block destroys the store before the game starts, so the test no longer holds
        // the save when the other process opens it.
        fs::create_directories(dir / "data");
        engine::SqlitePreferenceStore store(engine::SqlitePreferenceStore::FileIn(dir / "data"));
        store.SetInt(std::string("IS_UNLOCK_BUY_ZONE") + kWorkerId, 1);
    }
    // No script is passed, so the diver gets no input and whatever lands in the tanks is the
    // worker's doing.
    auto r = apptest::RunGame({"--headless", "--seconds", "150", "--seed", "5", "--data-dir", (dir / "data").string(),
                               "--dump-scene", "--dump-prefs"},
                              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto [scenes, prefs] = apptest::SceneAndPrefs(r.out);
    ASSERT_TRUE(prefs.is_object());

    int stocked = 0;
    for (const char* id : kTankIds)
        stocked += apptest::IntPref(prefs, std::string("FishCount") + id);
    EXPECT_GE(stocked, 5) << "a whole bag of five went in";
    EXPECT_LE(stocked, 10) << "no more than the two tanks hold";
    EXPECT_EQ(apptest::IntPref(prefs, "TOTAL_COIN_EARN"), 0) << "the diver did nothing: no money yet to pay for it";

    // It is back on land, not left floating at sea or in mid-jump.
    bool found = false;
    for (auto& s : scenes["scenes"])
        for (auto& o : s["objects"])
            if (o.value("path", "") == "Workers/Worker 1") {
                // Without this flag a missing worker would pass unnoticed, since the checks below
                // run only for a matching path.
                found = true;
                EXPECT_TRUE(o.value("active", false));
                ASSERT_TRUE(o.contains("position"));
                // Index 1 is the height.
                EXPECT_GT(o["position"][1].get<double>(), -0.7) << o.dump();
            }
    EXPECT_TRUE(found);
}
