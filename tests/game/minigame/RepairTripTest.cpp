/*
 * Plays the whole repair journey across scenes: a tank breaks on the map, its bubble opens the
 * pipe puzzle, winning keeps a pending repair, and the map applies it on return. The managers
 * survive the scene changes and carry that state, while tanks and puzzle objects belong to their
 * scene and must be looked up again after each load. The journey runs with a quick and a slow map
 * load. A second test starts from a kept win without playing the puzzle.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "src/aquarium/ActionBubbleFP.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/TankManager.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/LoadingGUI.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/Pipe.h"
#include "src/minigame/PipeBoard.h"
#include "src/minigame/ReadLevelData.h"
#include "src/minigame/UIWinMiniGame.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/GUIController.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

/// The persistent managers of the first scene over the shipped scenes. With a slow map,
/// "World" comes without its splash and the map is loaded by hand well after the repair
/// was kept.
class RepairTrip : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    void SetUp() override {
        engine::InstallSceneLoader();
        // Replaces the standard loader, so it has to come after InstallSceneLoader. "World"
        // becomes a bare object with nothing in it to load the map, which leaves that step to
        // LoadMapIfSlow; other scenes are still read from their shipped files.
        if (SlowMap())
            w->Scenes().SetLoader([](const std::string& name, std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                     std::string& error) {
                if (name == "World") {
                    roots.push_back(std::make_unique<engine::GameObject>("Splash"));
                    return true;
                }
                auto json = engine::AssetStore::Instance().ReadJson("scenes/" + name, &error);
                if (!json) return false;
                engine::LoadContext ctx;
                ctx.file = name;
                return engine::ObjectIO::ReadObjects((*json)["objects"], roots, ctx);
            });
        auto* managers = w->CreateObject("Managers");
        data = managers->AddComponent<DataManager>();
        gui = managers->AddComponent<GUIController>();
        game = managers->AddComponent<GameManager>();
        managers->AddComponent<AquariumRemoteDataManager>()->TurnOnPipeMiniGame = true;
        managers->AddComponent<LoadingGUI>()->minLoadTime = 0.1f;
        // Without this the managers would be destroyed with the first scene change, along with the
        // pending repair and the pointers kept here.
        w->DontDestroyOnLoad(managers);
    }
    bool SlowMap() const { return GetParam(); }
    std::string Active() { return w->Scenes().ActiveScene().Name(); }
    // Counts simulated seconds, not real ones. The condition is tested before each frame and once
    // more after the last, so a change made by the final step still counts.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += w.FrameDelta()) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }
    // Waits 5 s in "World" before loading, so the map comes up well after the managers are ready.
    // A failed ASSERT in here leaves just this helper; the calling test goes on.
    void LoadMapIfSlow() {
        if (!SlowMap()) return;
        ASSERT_TRUE(StepUntil([&] { return Active() == "World"; }, 10.0));
        w.StepSeconds(5.0);
        game->LoadMap(0);
    }
    // Searches afresh on each call because a scene change replaces the tank. Gives null while the
    // map is not loaded, so waiting conditions test it before use.
    FishTank* Clownfish() {
        engine::GameObject* g = w->Find("Island/Aquarium/Tanks/Tank Clownfish");
        return g ? g->GetComponent<FishTank>() : nullptr;
    }

    engine::test::TestWorld w;
    DataManager* data = nullptr;
    GUIController* gui = nullptr;
    GameManager* game = nullptr;
};

} // namespace

TEST_P(RepairTrip, BrokenTankBubblePuzzleWinAndBackRepairsTheTank) {
    LoadMapIfSlow();
    ASSERT_TRUE(StepUntil([&] { return Active() == "Map 0" && Clownfish() && Clownfish()->IsSetUp(); }, 20.0));
    w.StepSeconds(1.0);
    ASSERT_NE(TankManager::Ins(), nullptr);
    TankManager::Ins()->TestBreak();
    FishTank* tank = Clownfish();
    ASSERT_TRUE(tank->IsBroken());
    // The true argument includes inactive children, so the bubble is found even if it is hidden;
    // whether it is shown is checked separately.
    auto* bubble = tank->gameObject().GetComponentInChildren<ActionBubbleFP>(true);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->IsShown());
    ASSERT_NE(bubble->Spawned(), nullptr);
    bubble->Spawned()->Click(); // as a finger on the bubble

    ASSERT_TRUE(StepUntil([&] { return Active() == "MiniGamePipe"; }, 10.0));
    w.StepSeconds(1.5);
    MinigameManager* puzzle = nullptr;
    // Looks at the components of the scene's root objects and does not search their children.
    for (auto& root : w->Scenes().ActiveScene().Roots())
        if (auto* m = root->GetComponent<MinigameManager>()) puzzle = m;
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(gui->IsShown("GamePlayMiniGameGUI")) << "the play screen opens on the first puzzle";
    ASSERT_GE(puzzle->PipeList.size(), 2u);

    // Solve it a tap at a time, as the board model says.
    PipeBoard board(puzzle->ReadLevelData_->CurrentLevel);
    auto turns = board.Solve();
    ASSERT_TRUE(turns.has_value());
    for (std::size_t i = 0; i < board.Pieces().size(); ++i) {
        const auto& piece = board.Pieces()[i];
        const int period = piece.type == PipeType::Straight ? 2 : 4;
        // Brings the difference into 0 to period - 1. A straight piece going from 1 turn to 0
        // gives -1 % 2 = -1, plus 2 is 1 tap.
        int taps = (((*turns)[i] - piece.turns) % period + period) % period;
        for (auto& p : puzzle->PipeList) {
            glm::vec3 pos = p->transform().LocalPosition();
            // Matches a piece to its square by the layout x = column - 4, z = -row. After the
            // match taps is down to 0, so continuing the loop turns nothing else.
            if (std::lround(pos.x) != piece.column - 4 || std::lround(-pos.z) != piece.row) continue;
            for (; taps > 0; --taps) {
                p->RotatePipe(0.5f);
                // Lets the 0.5 s turn finish before the next tap.
                w.StepSeconds(0.6);
            }
        }
    }
    // The water still has to run through the finished chain before the win screen opens, hence the
    // generous limit.
    ASSERT_TRUE(StepUntil([&] { return gui->IsShown("WinMiniGameGUI"); }, 40.0))
        << "status " << int(puzzle->GameStatus) << " pending " << game->HasPendingRepair();
    EXPECT_FALSE(gui->IsShown("GamePlayMiniGameGUI"));
    EXPECT_TRUE(game->HasPendingRepair());

    auto* win = dynamic_cast<UIWinMiniGame*>(gui->GetGUI("WinMiniGameGUI"));
    ASSERT_NE(win, nullptr);
    w.StepSeconds(1.5);
    ASSERT_NE(win->backButton.Get(), nullptr);
    win->backButton->Press();
    LoadMapIfSlow();
    // The map is loaded anew, so the earlier tank pointer must not be used from here on.
    ASSERT_TRUE(StepUntil([&] { return Active() == "Map 0" && Clownfish() && Clownfish()->IsSetUp(); }, 20.0));
    w.StepSeconds(5.0);
    ASSERT_NE(Clownfish(), nullptr);
    EXPECT_FALSE(Clownfish()->IsBroken());
    EXPECT_FALSE(game->HasPendingRepair()) << "taken once";
    // Looks through the recorded screen requests instead of asking what is shown now, so the offer
    // counts even if the screen has been closed or is still waiting.
    bool offered = false;
    for (auto& r : gui->Requests())
        offered = offered || (r.name == "MoreFishGUI" && r.show);
    EXPECT_TRUE(offered) << "the repaired tank offers more fish";
}

// Skips the puzzle and calls RepairTank directly, before the map is up. The chosen level 2 must be
// in the preferences at once, and the default of -1 makes a missing entry visible. Once the tanks
// are set up, nothing may be left pending.
TEST_P(RepairTrip, SavedWinIsAppliedByTheMapAtSetUp) {
    // The win is saved: a fresh run's tank manager applies it at set-up.
    if (SlowMap()) GTEST_SKIP() << "one load order is enough here";
    game->PipeLevel = 2;
    game->RepairTank();
    EXPECT_EQ(w.prefs().GetInt(GameManager::kPendingRepairKey, -1), 2);
    ASSERT_TRUE(StepUntil([&] { return Active() == "Map 0" && Clownfish() && Clownfish()->IsSetUp(); }, 20.0));
    w.StepSeconds(1.0);
    EXPECT_FALSE(game->HasPendingRepair());
}

// The flag is what SlowMap returns: false uses the shipped loader throughout, true the replaced
// one.
INSTANTIATE_TEST_SUITE_P(MapLoad, RepairTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SlowMap" : "QuickMap"; });
