/*
 * Puts one worker on a small tank map and follows its cycle of resting, diving, catching and
 * filling the tank, along with the cases where it must stay idle or keep still. Each test makes
 * its tank and steps a frame before adding fish or building the worker, whose state machine then
 * advances with the stepped frames. The fixture stands in for the water by telling the environment
 * checker when the worker enters or leaves the sea. Results are read from the state machine and
 * from the component pointers that building a worker fills in.
 */
#include "src/npc/WorkerBot.h"
#include "src/marine/FishManager.h"
#include "src/npc/WorkerManager.h"
#include "src/npc/WorkerStates.h"
#include "src/player/CharacterJumper.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/progress/LockedFeature.h"
#include "tests/game/aquarium/TankFixture.h"
#include "tests/game/npc/NpcFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using npc_test::FakeAgent;

namespace {

/// The tank map in miniature with a bought worker: its rest point, the dive point, a clownfish
/// tank and a population of still clownfish to catch, on the stub agent's flat "mesh".
class WorkerFixture : public TankFixture {
protected:
    // Runs before any SetUp, so it can use only what the TankFixture constructor has already
    // prepared.
    WorkerFixture() {
        engine::RegisterComponent<FakeAgent>("FakeAgent");
        rest = (*w)->CreateObject("Rest");
        rest->transform().SetPosition({0, 0, -6});
        engine::GameObject* m = (*w)->CreateObject("Workers");
        manager = m->AddComponent<WorkerManager>();
        manager->divePoint.Reset((*w)->CreateObject("Dive Point"));
        manager->divePoint->transform().SetPosition({10, 0, 0});
        pool = (*w)->CreateObject("Clownfish Pool")->AddComponent<FishManager>();
        pool->SetData(clownfish);
    }

    /// A worker serving `tanks`; its feature bought unless told otherwise.
    WorkerBot* Worker(std::vector<FishTank*> tanks, bool bought = true) {
        engine::GameObject* g = (*w)->CreateObject("Worker 1");
        // Kept inactive until every component is added and every field is set, so that nothing
        // starts on a half-built worker.
        g->SetActive(false);
        // This and the other component pointers are overwritten by each call, so they refer to the
        // worker built last.
        agent = g->AddComponent<FakeAgent>();
        // Starts at zero so that any speed seen later was set by the worker's own code and not
        // left over from the stub.
        agent->speed = 0.0f;
        mover = g->AddComponent<BotMover>();
        mover->speedIncrease = 0.5f;
        g->AddComponent<DataIdentifier>()->UniqueID = "idWorker1";
        feature = g->AddComponent<LockedFeature>();
        feature->defaultUnlocked = bought;
        checker = g->AddComponent<EnvirontmentChecker>();
        // With all probes off, the medium changes only when a test calls OnEnterSea or OnExitSea.
        checker->canCheckGround = checker->canCheckAir = checker->canCheckSea = false;
        g->AddComponent<CharacterJumper>();
        auto* bot = g->AddComponent<WorkerBot>();
        bot->groundMoveSpeed = 4.0f;
        bot->waterMoveSpeed = 6.0f;
        // Equal limits leave no random spread in the delay, which keeps the timing repeatable.
        bot->Caller.timeDelayMin = bot->Caller.timeDelayMax = 0.1f;
        bot->RestPoint.Reset(rest);
        bot->Manager.Reset(manager);
        for (FishTank* t : tanks)
            bot->WorkingTanks.emplace_back(t);
        bot->WorkingFishPools.emplace_back(pool);
        g->SetActive(true);
        w->Step();
        return bot;
    }

    void AddFish(int count) {
        for (int i = 0; i < count; ++i) {
            // Places the fish in a row, two units apart: x = 12, 14, 16 and so on, at z = 4.
            auto* fish = dynamic_cast<Fish*>(AquariumManager::Ins()->SpawnFish(clownfish, {12.0f + 2 * i, 0, 4.0f}));
            ASSERT_NE(fish, nullptr);
            fish->Active(true);
            // The worker is given this same pool as its fishing ground, so a fish left out of it
            // would not be among those offered.
            pool->PushFish(fish);
        }
    }

    template <class S> static bool In(WorkerBot* bot) { return dynamic_cast<S*>(bot->Machine()->CurrentState); }
    static std::string StateOf(WorkerBot* bot) {
        if (In<WorkerIdleState>(bot)) return "rest";
        if (In<DiveState>(bot)) return "dive";
        if (In<CatchFishState>(bot)) return "catch";
        if (In<PopFishState>(bot)) return "pop";
        // Covers both a machine with no state yet and any state other than the four above.
        return "none";
    }
    /// Steps until the state changes (or `seconds` pass); the worker lands in the sea as it jumps.
    std::vector<std::string> Run(WorkerBot* bot, double seconds) {
        // Begins with the state before the first step, then adds one entry per change, so a long
        // stay appears once. It runs for the whole time given and does not stop at a change. A
        // state entered and left within a single frame is not seen.
        std::vector<std::string> seen{StateOf(bot)};
        for (double t = 0; t < seconds; t += w->FrameDelta()) {
            w->Step();
            if (StateOf(bot) != seen.back()) {
                seen.push_back(StateOf(bot));
                // Catching happens in the water and dropping off on land, so the change of state
                // is the cue for the change of medium that the switched-off probes would not
                // report.
                if (seen.back() == "catch") checker->OnEnterSea();
                if (seen.back() == "pop") checker->OnExitSea();
            }
        }
        return seen;
    }
    float Flat(const glm::vec3& a, const glm::vec3& b) const { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    engine::GameObject* rest = nullptr;
    WorkerManager* manager = nullptr;
    FishManager* pool = nullptr;
    FakeAgent* agent = nullptr;
    BotMover* mover = nullptr;
    LockedFeature* feature = nullptr;
    EnvirontmentChecker* checker = nullptr;
};

using WorkerLoop = WorkerFixture;

TEST_F(WorkerLoop, FullLoopFillsTheTankAndRestsWhenItIsFull) {
    FishTank* tank = Tank("Tank");
    // The tank is 14 units from the rest point, so ending within 1 of the rest point means the
    // worker really walked back.
    tank->transform().SetPosition({0, 0, 8});
    w->Step();
    AddFish(6);
    WorkerBot* bot = Worker({tank});
    mover->SetUpgradeLevel(0);
    const std::vector<std::string> seen = Run(bot, 60.0);
    // The first entry is "none" because the worker has not begun when Run takes its first sample.
    // A single "dive" means one trip has to fill the tank.
    const std::vector<std::string> loop{"none", "rest", "dive", "catch", "pop", "rest"};
    EXPECT_EQ(seen, loop);
    EXPECT_EQ(tank->FishCount(), tank->Capacity());
    EXPECT_EQ(bot->MainBagData->GetCount(), 0);
    EXPECT_FALSE(tank->CanGetFish());
    // Full tank: back at the rest point, staying there.
    EXPECT_LT(Flat(bot->transform().Position(), rest->transform().Position()), 1.0f);
    w->StepSeconds(3.0);
    EXPECT_TRUE(In<WorkerIdleState>(bot));
}

TEST_F(WorkerLoop, ALockedTankIsNeverServed) {
    FishTank* hidden = Tank("Locked Tank", false);
    w->Step();
    // There are fish to catch, so the locked tank is what keeps the worker at rest.
    AddFish(5);
    WorkerBot* bot = Worker({hidden});
    w->StepSeconds(5.0);
    EXPECT_TRUE(In<WorkerIdleState>(bot));
    EXPECT_EQ(hidden->FishCount(), 0);
}

TEST_F(WorkerLoop, NoCatchableKindWaitsAtTheDivePointWithoutNewDestinations) {
    FishTank* tank = Tank("Tank");
    w->Step();
    // Changed on the shared fish data before spawning, so the pool holds fish but none of a kind
    // the worker may catch.
    clownfish->LockLevel = 99;
    AddFish(3);
    WorkerBot* bot = Worker({tank});
    Run(bot, 8.0);
    ASSERT_TRUE(In<CatchFishState>(bot));
    // The count rises even when the same point is set again, so it exposes a worker that renews
    // its destination every frame.
    const int destinations = agent->destinationsSet;
    const glm::vec3 at = bot->transform().Position();
    w->StepSeconds(3.0);
    EXPECT_TRUE(In<CatchFishState>(bot));
    EXPECT_EQ(agent->destinationsSet, destinations);
    EXPECT_LT(Flat(bot->transform().Position(), at), 0.01f);
    EXPECT_LT(Flat(at, manager->DivePoint().Position()), 1.5f);
}

TEST_F(WorkerLoop, RepeatedSetUpsStartWorkOnce) {
    FishTank* tank = Tank("Tank");
    w->Step();
    WorkerBot* bot = Worker({tank});
    // Half a second beyond the start delay, enough for the worker to have left its rest state.
    Run(bot, WorkerBot::kStartDelay + 0.5);
    ASSERT_TRUE(In<DiveState>(bot)) << StateOf(bot);
    // Set-ups after work began (another feature's unlock re-runs them) must not restart it.
    for (int i = 0; i < 3; ++i)
        feature->OnSetUnlockState();
    // Again longer than the start delay, so a restart set off by the calls above would have time
    // to show up as "rest".
    const std::vector<std::string> seen = Run(bot, WorkerBot::kStartDelay + 0.5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "rest"), 0);
}

TEST_F(WorkerLoop, AnUnboughtWorkerDoesNotStart) {
    FishTank* tank = Tank("Tank");
    w->Step();
    WorkerBot* bot = Worker({tank}, false);
    w->StepSeconds(2.0);
    EXPECT_FALSE(bot->IsWorking());
}

TEST_F(WorkerLoop, SpeedIsTheMediumsBasePlusTheUpgradeOnEveryChange) {
    FishTank* tank = Tank("Tank");
    w->Step();
    Worker({tank});
    struct Step {
        const char* what;
        int level;  // -1: unchanged
        int medium; // 0 ground, 1 sea, -1 unchanged
        float speed;
    };
    // Each speed is the medium's base plus 0.5 per level: level 2 gives 4 + 1 = 5 on the ground
    // and 6 + 1 = 7 in the sea, and level 4 at sea gives 6 + 2 = 8. The rows build on one another,
    // so their order matters.
    const Step steps[] = {
        {"start on ground", -1, -1, 4.0f}, {"upgrade to 2", 2, -1, 5.0f}, {"into the sea", -1, 1, 7.0f},
        {"out of the sea", -1, 0, 5.0f},   {"upgrade to 3", 3, -1, 5.5f}, {"into the sea again", -1, 1, 7.5f},
        {"upgrade at sea", 4, -1, 8.0f},
    };
    // No frame is stepped between a change and its check, so the new speed has to be set within
    // the call itself.
    for (const Step& s : steps) {
        if (s.level >= 0) mover->SetUpgradeLevel(s.level);
        if (s.medium == 1) checker->OnEnterSea();
        if (s.medium == 0) checker->OnExitSea();
        EXPECT_FLOAT_EQ(agent->speed, s.speed) << s.what;
    }
}

} // namespace
