/*
 * Checks when a tank breaks, how the countdown to a break survives a stop of the game, and the
 * path from a broken tank through repair to the offer of extra fish. The fixture switches on the
 * conditions for breaking and builds a manager over chosen tanks. A test then raises the level,
 * which starts the countdown, and plays time in short frames. The repair tests skip the countdown,
 * break the tank directly and follow the camera lock and the fish count until the offer is
 * settled.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "tests/game/aquarium/TankFixture.h"

#include <any>
#include <functional>

/// Tanks under a tank manager that breaks from level 1, with the pipe minigame switched on.
class TankManagerTest : public TankFixture {
protected:
    TankManagerTest() { BuildRemote(); }

    /// The minigame scene is shipped and the remote switch is on, as in the released game.
    void BuildRemote() {
        w->world().Scenes().SetExists([](const std::string& name) { return name == TankManager::kMiniGameScene; });
        remote = (*w)->CreateObject("Remote")->AddComponent<AquariumRemoteDataManager>();
        remote->TurnOnPipeMiniGame = true;
    }

    // The manager is activated only once its config and tank list are complete. With no times
    // given, the first break comes after 300 s.
    TankManager* Manager(std::vector<FishTank*> list, std::vector<float> times = {}) {
        auto config = std::make_shared<TankManagerConfigs>();
        config->ActiveLevel = 1;
        config->RandomTimes = std::move(times);
        engine::GameObject* g = (*w)->CreateObject("TankManager");
        g->SetActive(false);
        auto* m = g->AddComponent<TankManager>();
        m->config.asset = config;
        for (FishTank* t : list)
            m->tanks.emplace_back(t);
        g->SetActive(true);
        return m;
    }
    // The level is written before the event is raised, so that listeners reading it see the new
    // value.
    static void LevelUp(int level) {
        engine::Prefs().SetInt("LEVEL", level);
        DataManager::OnLevelUp();
    }
    /// Game seconds in 0.1 s frames.
    void Play(double seconds) { w->StepDelta(0.1f, static_cast<int>(seconds * 10.0 + 0.5)); }

    AquariumRemoteDataManager* remote = nullptr;
};

TEST_F(TankManagerTest, FirstBreakComesAfterThreeHundredSecondsOfCountdown) {
    FishTank* tank = Tank("Tank");
    TankManager* m = Manager({tank});
    w->Step();
    // Longer than the 300 s wait, so this would break the tank if time counted before a level-up.
    Play(400);
    EXPECT_FALSE(tank->IsBroken()) << "no level-up seen in this run yet";
    LevelUp(1);
    Play(299);
    EXPECT_FALSE(tank->IsBroken());
    // Capturing starts at 299 s, so the message must come from the two seconds in which the tank
    // breaks.
    engine::LogCapture log;
    Play(2);
    EXPECT_TRUE(tank->IsBroken());
    EXPECT_EQ(m->BrokenTank(), tank);
    EXPECT_TRUE(log.Contains("Break random tank"));
}

// Each half plays 350 s, past the 300 s wait, so an intact tank means the condition blocked the
// break and not that time was short.
TEST_F(TankManagerTest, SwitchedOffOrBelowTheLevelNothingBreaks) {
    FishTank* tank = Tank("Tank");
    Manager({tank});
    w->Step();
    LevelUp(0);
    Play(350);
    EXPECT_FALSE(tank->IsBroken()) << "below the active level";
    remote->TurnOnPipeMiniGame = false;
    LevelUp(1);
    Play(350);
    EXPECT_FALSE(tank->IsBroken()) << "pipe minigame switched off";
}

// A locked tank may not be chosen, so no tank is reported broken and the manager still has a wait
// ahead of it.
TEST_F(TankManagerTest, WithNoBreakableTankTheCountdownStartsAgain) {
    FishTank* locked = Tank("Locked", false);
    TankManager* m = Manager({locked}, {40.0f});
    w->Step();
    LevelUp(1);
    Play(41);
    EXPECT_FALSE(locked->IsBroken());
    EXPECT_EQ(m->BrokenTank(), nullptr);
    EXPECT_GT(m->BrokeWaitTime(), 38.0f);
}

struct StopCase {
    const char* name;
    // Must leave the remaining time in the preferences, because Reload copies them right after
    // this returns.
    std::function<void(engine::World&, TankManager&)> stop;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownSurvives : public TankManagerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CountdownSurvives, TheWayTheGameStops) {
    FishTank* tank = Tank("Tank");
    TankManager* m = Manager({tank});
    w->Step();
    LevelUp(1);
    Play(100);
    GetParam().stop(w->world(), *m);
    Reload();
    BuildRemote();
    // Uses the same name as before, so the tank gets the same id. No frame is run and no level-up
    // is raised after the new manager is made: activating it must already restore 300 - 100 = 200
    // s.
    tank = Tank("Tank");
    m = Manager({tank});
    EXPECT_NEAR(m->BrokeWaitTime(), 200.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, CountdownSurvives,
    ::testing::Values(StopCase{"Quit", [](engine::World& w, TankManager&) { w.SendApplicationQuit(); }},
                      StopCase{"Pause", [](engine::World& w, TankManager&) { w.SendApplicationPause(true); }},
                      StopCase{"MapUnload",
                               [](engine::World& w, TankManager& m) {
                                   w.Destroy(&m.gameObject());
                                   // Runs a frame after the destroy request, before Reload takes
                                   // its copy of the preferences.
                                   w.Step(0.1f);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

/// How the player leaves the extra-fish offer after a repair.
struct OfferCase {
    const char* name;
    int chosen; ///< -1: the screen closes without a choice; -2: there is no screen to show
    // Counts only fish from the offer: the two put in before the break are gone, so choosing three
    // ends with 3, not 5.
    int fishAfter;
    // True only when fish were chosen, as the camera stays on the tank until they have landed.
    bool cameraLockedRightAfter;
    friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class RepairOffer : public TankManagerTest, public ::testing::WithParamInterface<OfferCase> {};

// Follows one repair from start to end: the tap hands the tank's pipe level to the game manager,
// RepairTank reports the win, and the tank is repaired with the camera locked on it. Once the
// repair time has passed the offer is requested, and each way of leaving it must end with the
// camera free and no broken tank.
TEST_P(RepairOffer, RepairThenOfferReleasesTheCamera) {
    auto* gm = (*w)->CreateObject("GameManager")->AddComponent<GameManager>();
    FishTank* tank = Tank("Tank");
    tank->PipeLevel = 4;
    TankManager* m = Manager({tank});
    w->Step();
    tank->BonusFish(2);
    m->TestBreak();
    ASSERT_TRUE(tank->IsBroken());
    Bubble(tank)->Spawned()->Click();
    EXPECT_EQ(gm->PipeLevel, 4) << "the tap starts this tank's minigame";
    EXPECT_FALSE(Bubble(tank)->IsShown());

    if (GetParam().chosen == -2) { // a screen that could not be made
        gui->listGuis.erase(MoreFishOffer::kScreenName);
        gui->UIPath = "NoSuchFolder/";
    }
    gm->RepairTank(); // won: back on the map
    w->Step(2);
    EXPECT_FALSE(gm->HasPendingRepair());
    EXPECT_FALSE(tank->IsBroken());
    EXPECT_TRUE(tank->IsRepairing());
    EXPECT_TRUE(camera->isLockTarget);
    w->StepSeconds(FishTank::kRepairSeconds + 0.1);
    EXPECT_FALSE(tank->IsRepairing());
    EXPECT_FALSE(tank->TankModel()->IsBrokenShown());
    ASSERT_EQ(gui->Requests().back().name, "MoreFishGUI");
    const auto& params = gui->Requests().back().params;
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(params[0]), "Clownfish");
    EXPECT_EQ(std::any_cast<std::string>(params[1]), "avatar_clownfish");
    // Copied out of the request, so it can be called whatever happens to the request list. The
    // cast needs the exact stored type and throws on any other.
    auto answer = std::any_cast<std::function<void(int)>>(params[2]);

    if (GetParam().chosen >= 0) {
        answer(GetParam().chosen);
        answer(GetParam().chosen); // a second answer is ignored
    } else if (GetParam().chosen == -1) {
        gui->HideGUI("MoreFishGUI");
    }
    w->Step(2);
    EXPECT_EQ(camera->isLockTarget, GetParam().cameraLockedRightAfter);
    // After the jumps have landed, the lock is gone and the stored count must agree with the fish
    // actually spawned.
    Land();
    EXPECT_FALSE(camera->isLockTarget);
    EXPECT_EQ(tank->FishCount(), GetParam().fishAfter);
    EXPECT_EQ(tank->SpawnedFishes().size(), static_cast<std::size_t>(GetParam().fishAfter));
    EXPECT_EQ(m->BrokenTank(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, RepairOffer,
                         ::testing::Values(OfferCase{"ChoosesThree", 3, 3, true}, OfferCase{"ChoosesNone", 0, 0, false},
                                           OfferCase{"ClosesWithoutChoosing", -1, 0, false},
                                           OfferCase{"NoScreenToShow", -2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
