/*
 * Runs the game's main flows in a stepped test world: level-ups, map loads, tank repair, ads, the
 * startup overlay and the curtain. The fixture puts the managers on one object that survives scene
 * changes and installs a loader that knows a few scene names and records what it loads. Tests call
 * the GameManager, step the world by frames or seconds, then look at the recorded popup requests,
 * saved preferences and loaded scenes. Timing matters throughout, as many checks sit just before
 * or just after a delay runs out. The last test covers the AquariumManager's range check by
 * itself.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "src/data/DataManager.h"
#include "src/game/AquariumManager.h"
#include "src/game/GameManager.h"
#include "src/game/LoadingGUI.h"
#include "src/game/TransitionGUI.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigManager.h"
#include "src/ui/GUIController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>

namespace {

/// The persistent managers of the first scene, and a scene loader that knows a few empty scenes.
struct GameFlowTest : ::testing::Test {
    GameFlowTest() {
        auto& scenes = world->Scenes();
        // The loader and the existence check read the same set of names, so they cannot disagree
        // about which scenes there are. An unknown name fails with an error text; a known one gets
        // a single root object.
        scenes.SetLoader([this](const std::string& name, std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                std::string& error) {
            if (!known.count(name)) {
                error = "no scene " + name;
                return false;
            }
            roots.push_back(std::make_unique<engine::GameObject>(name + " root"));
            loaded.push_back(name);
            return true;
        });
        scenes.SetExists([this](const std::string& name) { return known.count(name) > 0; });
        auto* managers = world->CreateObject("Managers");
        data = managers->AddComponent<DataManager>();
        gui = managers->AddComponent<GUIController>();
        game = managers->AddComponent<GameManager>();
        // A map load replaces the active scene. Without this the managers would go with it and the
        // fixture's three pointers would dangle.
        world->DontDestroyOnLoad(managers);
    }

    // Lists the requests to show a popup, in the order they were made, and not which popups are
    // open now. The pointers lead into the controller's own list, so fetch them again after
    // stepping: a new request may move the entries.
    std::vector<const GUIController::Request*> Shown(const std::string& name) const {
        std::vector<const GUIController::Request*> out;
        for (auto& r : gui->Requests())
            if (r.name == name && r.show) out.push_back(&r);
        return out;
    }

    engine::test::TestWorld world;
    std::set<std::string> known{"World", "Map 0", "Map 1", "MiniGamePipe"};
    std::vector<std::string> loaded;
    DataManager* data;
    GUIController* gui;
    GameManager* game;
};

} // namespace

TEST_F(GameFlowTest, TwoQuickLevelUpsEachOpenTheirOwnPopupAfterTheirOwnDelayEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    game->UpLevel(nullptr);
    world.Step(30); // 0.5 s
    game->UpLevel(nullptr);
    EXPECT_EQ(DataManager::Level(), 2);
    world.Step(40); // 1.17 s after the first
    EXPECT_TRUE(Shown("LevelUpGUI").empty());
    world.Step(3); // past 1.2 s
    auto shown = Shown("LevelUpGUI");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(shown[0]->params.at(0)), 1);
    world.Step(30);
    shown = Shown("LevelUpGUI");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(shown[1]->params.at(0)), 2);
    // The time scale is shared by the whole process, so it goes back to normal for the tests that
    // follow.
    engine::Time::SetTimeScale(1.0f);
}

// Loading a map kills the running animations, so the popup's 1.2 s wait must not be lost with
// them. The count of one also rules out a second popup after the load.
TEST_F(GameFlowTest, PendingLevelUpPopupSurvivesAMapLoad) {
    game->UpLevel(nullptr);
    game->LoadMap(0);
    world.StepSeconds(2.0);
    EXPECT_EQ(Shown("LevelUpGUI").size(), 1u);
}

TEST_F(GameFlowTest, MapLoadSavesTheIndexAndLoadsBehindTheLoadingScreen) {
    game->LoadMap(1);
    // The index is saved within the call, before a frame has run. The fallback of -1 tells a
    // missing key from a saved map 0.
    EXPECT_EQ(world.prefs().GetInt("CURRENT_MAP", -1), 1);
    EXPECT_TRUE(gui->IsShown("LoadingGUI"));
    world.Step(3);
    EXPECT_EQ(loaded, std::vector<std::string>{"Map 1"});
    // The scene is already in after three frames, yet the loading screen stays up for a while
    // longer and is gone after a further 1.6 s.
    EXPECT_TRUE(gui->IsShown("LoadingGUI"));
    world.StepSeconds(1.6);
    EXPECT_FALSE(gui->IsShown("LoadingGUI"));
}

TEST_F(GameFlowTest, SavedMapIndexNamingNoSceneLoadsMapZeroWithALogLine) {
    engine::LogCapture log;
    game->LoadMap(7);
    world.Step(3);
    EXPECT_EQ(loaded, std::vector<std::string>{"Map 0"});
    // The saved index is corrected too, so the next start does not ask for the missing map again.
    EXPECT_EQ(world.prefs().GetInt("CURRENT_MAP", -1), 0);
    EXPECT_TRUE(log.Contains("Map 7"));
}

TEST_F(GameFlowTest, MapLoadLetsPendingCreditsSettleBeforeKillingEveryAnimation) {
    // A coin fly-in: the credit lands when its animation completes.
    engine::Tween flyIn = engine::Tween::DelayedCall(5.0f, [this] { data->EarnMoney(40); });
    // Completing the tween runs its callback at once. As the world is not stepped and the delay is
    // 5 s, the 40 coins can come from nowhere but this hook, which must therefore run before the
    // animations are killed; a killed tween would lose the credit.
    auto settle = engine::Tween::OnBeforeKillAll.Subscribe([&] { flyIn.Complete(); });
    const int before = data->Coin();
    game->LoadMap(0);
    EXPECT_EQ(data->Coin(), before + 40);
    EXPECT_FALSE(flyIn.IsActive());
}

// StartRepairTank just records the level of the pipe game; RepairTank turns it into a pending
// repair. That repair outlives the map load, and taking it clears it, so a second caller gets
// nullopt and the same win does not repair twice.
TEST_F(GameFlowTest, WonRepairWaitsForTheTankManagerAndIsTakenOnce) {
    game->StartRepairTank(4);
    EXPECT_EQ(game->PipeLevel, 4);
    EXPECT_FALSE(game->HasPendingRepair());
    game->RepairTank();
    game->LoadMap(0); // the map's tank manager starts only after the load
    world.StepSeconds(2.0);
    EXPECT_EQ(game->TakePendingRepair(), 4);
    EXPECT_EQ(game->TakePendingRepair(), std::nullopt);
}

TEST_F(GameFlowTest, AdsOnlyWithAnAdManagerAndNeverWhileCheating) {
    EXPECT_FALSE(game->CanShowAds());
    world->CreateObject("Ads")->AddComponent<API::Ads::AdManager>();
    EXPECT_TRUE(game->CanShowAds());
    int hidden = 0;
    // Turning on the cheat blocks ads even though an ad manager exists, and raises the event once
    // so that listeners can react.
    auto sub = GameManager::OnTurnOnCheat.Subscribe([&] { ++hidden; });
    game->TurnOnCheat();
    EXPECT_FALSE(game->CanShowAds());
    EXPECT_EQ(hidden, 1);
}

// In the early case the minimum time decides: the bar is full at 2.0 s, rests for 0.3 s and fades
// for 0.5 s, so the overlay is gone at 2.8 s. In the late case the values arrive with the 3 s
// time-out, and the bar's end follows the scene load instead.
TEST_F(GameFlowTest, StartupOverlayStaysAtLeastMinLoadTimeAndWhileDataOrRemoteValuesAreMissing) {
    struct Case {
        const char* what;
        bool fetchAnswers; ///< false: the remote values arrive only with the 3 s fetch time-out
        double worldBy;    ///< "World" is loading by then, not earlier than the values allow
        double hiddenBy;   ///< the bar full (not before min time or world + 1 s without a map), + 0.3 s, + 0.5 s fade
    };
    const Case cases[] = {{"everything ready early", true, 0.1, 2.8}, {"remote values late", false, 3.1, 5.1}};
    for (const Case& c : cases) {
        // The limits are absolute times, so each case needs a new world with its clock back at the
        // start.
        engine::test::TestWorld w;
        auto* managers = w->CreateObject("Managers");
        managers->AddComponent<DataManager>();
        auto fake = std::make_unique<engine::FakeRemoteConfig>(w.world());
        if (!c.fetchAnswers) fake->fetchMode = engine::FakeRemoteConfig::FetchMode::NeverAnswers;
        API::GameServices::Of(w.world()).remoteConfig = std::move(fake);
        managers->AddComponent<API::RemoteConfig::RemoteConfigManager>()->fetchTimeout = 3.0f;
        // Accepts whatever name it is given and adds no objects, so "World" becomes active without
        // a map, which is the case where the bar waits one more second.
        w->Scenes().SetLoader(
            [](const std::string&, std::vector<std::unique_ptr<engine::GameObject>>&, std::string&) { return true; });
        auto* overlay = w->CreateObject("Overlay");
        auto* image = overlay->AddComponent<engine::UiImage>();
        overlay->AddComponent<engine::RectTransform>();
        auto* fillObject = w->CreateObject("Fill");
        fillObject->SetParent(overlay);
        auto* fill = fillObject->AddComponent<engine::RectTransform>();
        auto* loading = w->CreateObject("Loading")->AddComponent<LoadingGUI>();
        loading->minLoadTime = 2.0f;
        loading->panel.Reset(overlay);
        loading->graphics.emplace_back(image);
        loading->progressFill.Reset(fill);
        // The overlay has to outlive the change to "World", as the later checks still read it. The
        // fill bar is its child and is kept along with it.
        w->DontDestroyOnLoad(&loading->gameObject());
        w->DontDestroyOnLoad(overlay);
        w.Step(1);
        EXPECT_TRUE(loading->IsVisible()) << c.what;
        EXPECT_FLOAT_EQ(image->Alpha(), 1.0f) << c.what;
        EXPECT_LT(loading->Progress(), 0.5f) << c.what << ": the bar starts near empty";
        float lastShown = loading->ShownProgress();
        bool backwards = false;
        // Compares the bar after each single frame, because a short step backwards would not show
        // at the few times checked below. A time already past runs no frames.
        auto stepUntil = [&](double t) {
            while (engine::Time::UnscaledTime() < t) {
                w.Step(1);
                backwards = backwards || loading->ShownProgress() < lastShown;
                lastShown = loading->ShownProgress();
            }
        };
        // In the early case this time is below zero, so the scene is checked right after the first
        // frame.
        stepUntil(c.worldBy - 0.2);
        EXPECT_EQ(w->Scenes().ActiveScene().Name(), "Test") << c.what << ": nothing loads before the values are in";
        stepUntil(c.worldBy + 0.2);
        EXPECT_EQ(w->Scenes().ActiveScene().Name(), "World") << c.what;
        stepUntil(1.95);
        EXPECT_TRUE(loading->IsVisible()) << c.what << ": up for at least its minimum";
        // For the early case this is 2.2 s, between the full bar at 2.0 s and the start of the
        // fade at 2.3 s.
        stepUntil(c.hiddenBy - 0.6);
        EXPECT_TRUE(loading->IsVisible()) << c.what;
        EXPECT_FLOAT_EQ(loading->ShownProgress(), 1.0f) << c.what << ": seen full before it fades";
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f) << c.what;
        stepUntil(c.hiddenBy + 0.1);
        EXPECT_FALSE(loading->IsVisible()) << c.what;
        EXPECT_NEAR(image->Alpha(), 0.0f, 1e-4) << c.what;
        EXPECT_FALSE(backwards) << c.what << ": the bar never runs backwards";
    }
}

TEST_F(GameFlowTest, CurtainRunsItsCallbacksInOrderEvenWhenItsFadeIsKilled) {
    auto* canvas = world->CreateObject("Curtain");
    auto* image = canvas->AddComponent<engine::UiImage>();
    auto* transition = world->CreateObject("Transition")->AddComponent<TransitionGUI>();
    transition->curtain.Reset(image);
    transition->timeShow = 0.3f;
    transition->timeWait = 0.2f;
    // The first frame lets the transition start and hide its curtain, so the check below sees it
    // at rest.
    world.Step(1);
    EXPECT_FALSE(canvas->ActiveSelf());
    std::vector<std::string> calls;
    transition->ShowTransition([&] { calls.push_back("closed"); }, [&] { calls.push_back("opening"); },
                               [&] { calls.push_back("done"); });
    EXPECT_TRUE(transition->IsShowing());
    EXPECT_TRUE(canvas->ActiveSelf());
    // Five frames are about 0.08 s, well inside the 0.3 s fade. Killing the tweens here means the
    // callbacks cannot hang on the fade completing; if they did, the code waiting for "closed"
    // would stall behind a curtain that stays up.
    world.Step(5);
    engine::Tween::KillAll();
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "opening", "done"}));
    EXPECT_FALSE(transition->IsShowing());
    EXPECT_FALSE(canvas->ActiveSelf());
}

// Around the diver at x = 10, z = 20 the range covers x from 5 to 15 and z from 18 to 22, edges
// included. Height plays no part, so a point at y = 500 is in, while x = 15.01 is out.
TEST(AquariumManagerTest, InRangeUsesOnlyXAndZWithInclusiveBounds) {
    engine::test::TestWorld world;
    auto* diver = world->CreateObject("Diver");
    diver->transform().SetPosition({10, -3, 20});
    auto* manager = world->CreateObject("Aquarium")->AddComponent<AquariumManager>();
    manager->player.Reset(diver);
    manager->xRange = 5;
    manager->zRange = 2;
    world.Step(1);
    struct Case {
        glm::vec3 p;
        bool in;
    };
    const Case cases[] = {
        {{10, 500, 20}, true},     {{15, -90, 22}, true},     {{5, 0, 18}, true},
        {{15.01f, -3, 20}, false}, {{10, -3, 22.01f}, false}, {{4.9f, -3, 20}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager->IsInRange(c.p), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;

    // A focused worker moves the centre of the range to its own position, so (101, 0, 99) is in
    // although it is far from the diver. Once the worker is destroyed, the focus must fall back to
    // the player and not keep pointing at the dead object.
    auto* boat = world->CreateObject("Worker");
    boat->transform().SetPosition({100, 0, 100});
    manager->SetFocusingFisherMan(boat);
    world.Step(1);
    EXPECT_TRUE(manager->IsInRange({101, 0, 99}));
    world->Destroy(boat);
    world.Step(2);
    EXPECT_EQ(manager->FocusingFisherMan(), diver);
    EXPECT_TRUE(manager->IsInRange({10, 0, 20}));
}
