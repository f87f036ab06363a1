/*
 * Covers what the game does when a scene exists but cannot be loaded. The fixture replaces the
 * scene loader with one that fails for the names in a set, and each test fills that set, asks for
 * a map or minigame and steps the world long enough for the managers to react. The outcome is read
 * from the active scene, the saved map number, the fatal stop reason or the pending repair.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/ui/GUIController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

/// The persistent managers, with scenes that all exist but some of which fail to load (as a
/// damaged file does in a build that did not check its content at start-up).
struct FailedSceneLoad : ::testing::Test {
    FailedSceneLoad() {
        auto& scenes = world->Scenes();
        scenes.SetLoader([this](const std::string& name, std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                std::string& error) {
            // The set is read at each load, so a test can first load a scene successfully and
            // break others afterwards.
            if (broken.count(name)) {
                error = name + ".json: malformed";
                return false;
            }
            roots.push_back(std::make_unique<engine::GameObject>(name + " root"));
            return true;
        });
        // Every name counts as existing, so a failure can come only from the loader.
        scenes.SetExists([](const std::string&) { return true; });
        auto* managers = world->CreateObject("Managers");
        managers->AddComponent<DataManager>();
        managers->AddComponent<GUIController>();
        game = managers->AddComponent<GameManager>();
        // The managers outlive scene changes, which keeps the game pointer usable after a load.
        world->DontDestroyOnLoad(managers);
        world.Step();
    }

    engine::test::TestWorld world;
    std::set<std::string> broken;
    GameManager* game;
};

} // namespace

TEST_F(FailedSceneLoad, BrokenMapGoesBackToMapZeroAndTheSaveStopsNamingIt) {
    broken = {"Map 2"};
    game->LoadMap(2);
    world.StepSeconds(4.0);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "Map 0");
    // The default of -1 tells a map number that was never saved from a saved 0.
    EXPECT_EQ(engine::Prefs().GetInt("CURRENT_MAP", -1), 0);
}

TEST_F(FailedSceneLoad, BrokenMapZeroStopsTheRunWithItsErrorInsteadOfIdlingInAnEmptyWorld) {
    // Loaded while nothing is broken, this gives the run a known scene to remain in when Map 0
    // fails.
    ASSERT_TRUE(world->Scenes().LoadScene("World"));
    broken = {"Map 0"};
    game->LoadMap(0);
    world.StepSeconds(4.0);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "World") << "no loop of retries";
    EXPECT_NE(world->FatalStopReason().find("Map 0.json: malformed"), std::string::npos) << world->FatalStopReason();
}

TEST_F(FailedSceneLoad, ABrokenLaterMapOrMinigameIsNoReasonToStop) {
    ASSERT_TRUE(world->Scenes().LoadScene("Map 0"));
    broken = {"Map 2", "MiniGamePipe"};
    game->LoadMap(2);
    world.StepSeconds(4.0);
    world->Scenes().LoadSceneAsync("MiniGamePipe");
    world.StepSeconds(1.0);
    EXPECT_EQ(world->FatalStopReason(), "");
}

TEST_F(FailedSceneLoad, BrokenRepairMinigameLeavesTheMapWithTheRepairDone) {
    ASSERT_TRUE(world->Scenes().LoadScene("Map 0"));
    broken = {"MiniGamePipe"};
    game->StartRepairTank(3);
    world->Scenes().LoadSceneAsync("MiniGamePipe"); // as the loading screen does
    world.StepSeconds(1.0);
    EXPECT_EQ(world->Scenes().ActiveScene().Name(), "Map 0");
    // The tank number given to StartRepairTank comes back although the minigame never opened, so
    // the player still gets the repair.
    EXPECT_EQ(game->TakePendingRepair(), 3);
}
