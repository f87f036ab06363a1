/*
 * Checks how coroutine routines started on a component behave as a test world is stepped by hand.
 * The small coroutines record progress in a caller's counter or vector, so a test can tell how far
 * each got after a given number of steps. StartRoutine runs a routine up to its first wait at
 * once; the later parts need world.Step.
 */
#include "engine/routine/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Host : public Behaviour {};

Routine CountAfter(int& counter, double seconds, bool real) {
    if (real)
        co_await Wait::RealSeconds(seconds);
    else
        co_await Wait::Seconds(seconds);
    ++counter;
}

Routine Nested(std::vector<int>& out) {
    out.push_back(1);
    // The vector comes in as a parameter, not a capture: a coroutine's frame keeps its parameters,
    // while captures stay in the lambda object.
    co_await [](std::vector<int>& o) -> Routine {
        o.push_back(2);
        co_await Wait::NextFrame();
        o.push_back(3);
    }(out);
    out.push_back(4);
}

struct RoutineTest : ::testing::Test {
    // Must stay declared before host, whose initialiser uses it. Each step is 0.1 s.
    test::TestWorld world{0.1f};
    Host* host = world->CreateObject("Host")->AddComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, RealTimeWaitsGoOnWhileGameTimeIsFrozen) {
    int game = 0, real = 0;
    host->StartRoutine(CountAfter(game, 0.25, false));
    host->StartRoutine(CountAfter(real, 0.25, true));
    world->Clock().timeScale = 0.0f;
    world.Step(5);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    world->Clock().timeScale = 1.0f;
    // The game wait gained nothing while frozen, so it needs three steps: 0.3 s passes 0.25 s, 0.2
    // s would not.
    world.Step(3);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideTheChain) {
    std::vector<int> out;
    host->StartRoutine(Nested(out));
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    world.Step();
    // One step finishes the inner routine and also resumes the outer one.
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
    int n = 0;
    auto h = host->StartRoutine(CountAfter(n, 0.05, false));
    EXPECT_TRUE(world->Routines().IsRunning(h));
    host->gameObject().SetActive(false);
    EXPECT_FALSE(world->Routines().IsRunning(h));
    host->gameObject().SetActive(true);
    // 0.3 s is well past the 0.05 s wait, so reactivating did not revive the routine.
    world.Step(3);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(host->StartRoutine(Routine{}).Valid());
}

namespace {
Routine WaitForFlag(std::shared_ptr<bool> flag, int& done) {
    // Kept in locals: a lambda holding a shared_ptr may not be a temporary inside co_await.
    auto raised = [flag] { return *flag; };
    co_await Wait::Until(raised);
    std::function<bool()> stillRaised = [flag] { return *flag; };
    co_await Wait::While(stillRaised);
    ++done;
}
} // namespace

TEST_F(RoutineTest, PredicatesKeepWhatTheyCaptureAliveUntilTheWaitEnds) {
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    host->StartRoutine(WaitForFlag(flag, done));
    std::weak_ptr<bool> watch = flag;
    // Leaves only the routine's copies owning the flag; watch doesn't count as an owner.
    flag.reset();
    world.Step(2);
    ASSERT_FALSE(watch.expired()) << "the waiting routine holds the flag";
    *watch.lock() = true;
    world.Step();
    *watch.lock() = false;
    world.Step();
    EXPECT_EQ(done, 1);
    world.Step();
    EXPECT_TRUE(watch.expired()) << "the ended routine let go of the flag";
}
