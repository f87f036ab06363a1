/*
 * Drives value tweens and delayed calls through a world stepped in quarter seconds. Most tests
 * start a tween with the fixture's helper, which animates one shared float through a getter and a
 * setter, then step the world and compare the float, the callback counters and the state of the
 * handle. They cover timing, loops and pausing, and then the harder lifetime cases: tweens ended
 * from inside callbacks, reused slots, destroyed targets and a handle that outlives its world.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A quarter-second frame keeps sample times exact in float.
struct TweenTest : ::testing::Test {
    TweenTest() { world->Clock().maximumDeltaTime = 1.0f; }
    test::TestWorld world{0.25f};
    // Belongs to the test's own world and lets a test check that no tween is left running.
    TweenRunner& runner = TweenRunner::Of(world.world());
    float value = 0.0f;

    // No start value is passed: the tween reads it through the getter when it begins to play, so a
    // test sets value first. Linear ease makes the expected samples plain fractions of the
    // distance.
    Tween Linear(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }
};

} // namespace

TEST_F(TweenTest, ValueFollowsTheEaseAndLandsExactlyOnTheEnd) {
    Tween t = Tween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(value, 7.5f); // unset ease plays OutQuad: 0.75 at half time
    world.Step(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Linear(10.0f, 1.0f).SetDelay(0.5f);
    world.Step();
    EXPECT_EQ(value, 0.0f);
    value = 6.0f; // moved by someone else during the delay
    // Four frames make 1 s in all. The delay takes 0.5 s of it, so the tween is halfway from 6 to
    // 10 and reads 8.
    world.Step(3);
    EXPECT_FLOAT_EQ(value, 6.0f + 4.0f * 0.5f);
}

TEST_F(TweenTest, KillNeverCompletesWhileCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which lets the table
        // list the ways to stop a tween.
        void (*stop)(Tween&);
        bool completed;
        float value;
    };
    const Case cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, false, 2.5f},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, true, 10.0f},
        {"Complete", [](Tween& t) { t.Complete(); }, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int completed = 0, killed = 0;
        Tween t = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        // One frame takes value to 2.5. A plain kill must leave it there, while the two completing
        // ways move it on to 10.
        world.Step();
        c.stop(t);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completed, c.completed ? 1 : 0);
        // The kill callback fires once however the tween is stopped; the completion callback
        // depends on the way chosen.
        EXPECT_EQ(killed, 1);
        EXPECT_FLOAT_EQ(value, c.value);
        // Eight frames are 2 s, longer than the whole tween, so a stopped tween that still wrote
        // or completed would be caught.
        world.Step(8);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completed, c.completed ? 1 : 0);
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstFrameStillReadsTheStart) {
    value = 4.0f;
    // A round moves from 4 to 10, which is 6, and two incremental rounds give 4 + 12 = 16. If the
    // start were not read and counted as 0, the result would be 20.
    Tween t = Linear(10.0f, 1.0f).SetLoops(2, LoopType::Incremental);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 16.0f);
}

TEST_F(TweenTest, LoopTypesPlayTheirRounds) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // Five frames are 1.25 s, a quarter into the second round: Restart is at 0.25 again, Yoyo is
    // on its way back at 0.75 and Incremental has added to the first round. Two Yoyo rounds end
    // where they began.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.75f, 0.0f},
        {LoopType::Incremental, 1.25f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        value = 0.0f;
        int completed = 0;
        Tween t = Linear(1.0f, 1.0f).SetLoops(2, c.type).OnComplete([&] { ++completed; });
        world.Step(5);
        EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter);
        world.Step(3);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesOnItsOwn) {
    int completed = 0;
    Tween t = Linear(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // The total is 1000.25 s, or 2000.5 rounds of 0.5 s. That gives 2000 completed loops and a
    // value halfway through the next round, and lets timing drift show up.
    world.Step(4001); // 1000 s of yoyo
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(t.CompletedLoops(), 2000);
    // An explicit Complete still fires the completion of a loop that has no last round.
    t.Complete();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsFrozen) {
    float game = 0.0f, real = 0.0f;
    int gameCalls = 0, realCalls = 0;
    Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, as the last argument of the second delayed
    // call does, so a time scale of 0 does not hold it back.
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { ++gameCalls; });
    Tween::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    world->Clock().timeScale = 0.0f;
    world.Step(2);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    world->Clock().timeScale = 1.0f;
    // The frozen frames count for nothing in game time, so these two frames are the first 0.5 s of
    // the scaled tween and of the scaled call.
    world.Step(2);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, KillingAnotherTweenInsideACompletionIsSafe) {
    float other = 0.0f;
    int otherCompleted = 0, followUps = 0;
    // Lasts 2 s, while the tween below completes at 0.5 s, so the victim is still running when it
    // is killed from inside the runner's step.
    Tween victim =
        Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 2.0f).OnComplete([&] { ++otherCompleted; });
    Linear(1.0f, 0.5f).OnComplete([&] {
        victim.Kill();
        // A replacement made here reuses nothing still in use and starts next frame.
        Tween::DelayedCall(0.25f, [&] { ++followUps; });
    });
    world.Step(2);
    EXPECT_FALSE(victim.IsActive());
    // Ten frames are 2.5 s, enough for the victim to have completed if it had survived and for the
    // follow-up call to run. The final count of zero shows that nothing stays behind.
    world.Step(10);
    EXPECT_EQ(otherCompleted, 0);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenMayKillItselfFromItsOwnCallbacks) {
    // Declared before the tween because the callback captures it by reference; it is assigned
    // before the first step can run that callback.
    Tween self;
    int updates = 0;
    self = Linear(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
        Linear(5.0f, 0.25f); // created mid-update, lands in a recycled slot later
    });
    world.Step(3);
    EXPECT_EQ(updates, 1);
    // Reaching 5 shows that the tween created in the callback ran to its end and that the killed
    // one did not write over it.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween old = Linear(1.0f, 1.0f);
    old.Kill();
    float other = 0.0f;
    Tween fresh = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // Stops the test unless the slot really was reused, because the checks below would prove
    // nothing with two different slots.
    ASSERT_EQ(fresh.Id().index, old.Id().index);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    // Completing through the old handle would have moved this to 1.
    EXPECT_EQ(other, 0.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* go = world->CreateObject("Target");
    float* field = &value;
    int callbacks = 0;
    Tween t = Linear(1.0f, 1.0f)
                  .SetTarget(go)
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; })
                  .OnUpdate([field, go] { *field += 0.0f * float(go->Layer()); }); // would touch freed memory
    world.Step();
    // The object lives through the next frame, so value goes from 0.25 to 0.5 before the tween
    // ends.
    world->Destroy(go);
    world.Step(10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(value, 0.5f); // the destroying frame still ran, nothing after
}

TEST_F(TweenTest, KillTargetReachesOnlyThatObjectsTweens) {
    GameObject* a = world->CreateObject("A");
    GameObject* b = world->CreateObject("B");
    int completedA = 0;
    Tween ta1 = Linear(1.0f, 1.0f).SetTarget(a).OnComplete([&] { ++completedA; });
    Tween::DelayedCall(1.0f, [&] { ++completedA; }).SetTarget(a);
    Tween tb = Tween::DelayedCall(1.0f, [] {}).SetTarget(b);
    // The result is the number of tweens ended, here the value tween and the delayed call. Passing
    // true completes them, so both completions count.
    EXPECT_EQ(Tween::KillTarget(a, true), 2);
    EXPECT_EQ(completedA, 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_TRUE(tb.IsActive());
    // Null matches nothing instead of everything: the result is 0 although the tween on b is still
    // running.
    EXPECT_EQ(Tween::KillTarget(nullptr), 0);
    Tween::KillAll();
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    Tween t = Linear(1.0f, 1.0f);
    world.Step();
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Four paused frames would be enough to finish the tween, so a value still at 0.25 proves that
    // paused time is not saved up. The frame after Play adds the usual quarter.
    world.Step(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    world.Step();
    EXPECT_FLOAT_EQ(value, 0.5f);
}

namespace {

// Records what Update, LateUpdate and the Late stage see of a value tweened this frame.
class Probe : public Behaviour {
public:
    // Not owned, and read without a check, so it must be set before the first step.
    const float* game = nullptr;
    std::vector<float> seenInUpdate, seenInLateUpdate;
    void Update() override { seenInUpdate.push_back(*game); }
    void LateUpdate() override { seenInLateUpdate.push_back(*game); }
};

} // namespace

TEST_F(TweenTest, GameTweensStepBeforeLateUpdateAndUnscaledOnesAfterIt) {
    float real = 0.0f;
    std::vector<float> realSeenAtLate;
    Probe* probe = world->CreateObject("Probe")->AddComponent<Probe>();
    probe->game = &value;
    Subscription late = world->AddHook(Stage::Late, 0, [&] { realSeenAtLate.push_back(real); });
    Linear(1.0f, 1.0f);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    world.Step(2);
    // Within a frame Update still sees the old value, then the game tween steps and LateUpdate
    // sees the new one. The Late hook runs before the unscaled tween steps, so its readings lag
    // one frame behind.
    EXPECT_EQ(probe->seenInUpdate, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(probe->seenInLateUpdate, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(realSeenAtLate, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, HandleOutlivingItsWorldReadsInactive) {
    Tween t;
    {
        test::TestWorld other;
        t = Tween::DelayedCall(1.0f, [] {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // The world is gone, so this call has to do nothing; the test passes by getting through it.
    t.Kill();
}

TEST_F(TweenTest, QuaternionTweenTakesTheShortArc) {
    // From 350 to 10 the short arc is 20 degrees through 0. Going the long way would put the
    // half-time angle at 180.
    glm::quat q = Transform::EulerToQuat({0, 350, 0});
    Tween::To([&] { return q; }, [&](const glm::quat& v) { q = v; }, Transform::EulerToQuat({0, 10, 0}), 1.0f)
        .SetEase(Ease::Linear);
    world.Step(2);
    glm::vec3 e = Transform::QuatToEuler(q);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
}
