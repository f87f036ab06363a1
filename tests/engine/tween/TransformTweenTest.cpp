/*
 * Runs transform tweens inside a small test world and checks where the object stands after a set
 * number of frames. The fixture owns a world and one object; a test starts tweens on that object's
 * transform, steps the world and compares positions, scales or angles. With frames of a quarter
 * second, a one-second tween is at half time after two steps and done after four. The shake test
 * that samples the whole motion builds a finer world of its own.
 */
#include "engine/tween/TransformTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct TransformTweenTest : ::testing::Test {
    TransformTweenTest() { world->Clock().maximumDeltaTime = 1.0f; }
    // Must stay ahead of go and t: members initialise in declaration order, go is created from
    // this world and t refers to go's transform.
    test::TestWorld world{0.25f};
    GameObject* go = world->CreateObject("Mover");
    Transform& t = go->transform();
};

// The tolerance absorbs rounding in sampled middle positions. Landing positions are compared
// exactly instead, because a finished tween has to leave the target itself behind.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(TransformTweenTest, JumpPeaksAtHeightHalfwayAndLandsOnTarget) {
    struct Case {
        glm::vec3 start, end;
        float height;
        glm::vec3 middle;
    };
    // The middle is the midpoint of the straight line plus the full height: (2, 0, 1) raised by 7
    // gives (2, 7, 1), and a flat line at y 3 raised by 5 gives 8.
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 2}, 7.0f, {2, 7, 1}},
        {{1, 3, 1}, {1, 3, -5}, 5.0f, {1, 8, -2}},
        {{0, 0, 0}, {0, 4, 0}, 2.0f, {0, 4, 0}}, // rising: the line's midpoint plus the arc
    };
    for (const Case& c : cases) {
        t.SetPosition(c.start);
        int landed = 0;
        // Each jump has ended before the next case moves the same transform, so no earlier tween
        // is left to overwrite the new start.
        TransformTween::Jump(t, c.end, c.height, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++landed; });
        world.Step(2);
        ExpectNear(t.Position(), c.middle);
        world.Step(2);
        EXPECT_EQ(t.Position(), c.end);
        EXPECT_EQ(landed, 1);
    }
}

TEST_F(TransformTweenTest, LocalJumpWorksInTheParentsSpace) {
    GameObject* parent = world->CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // With false the local position stays at zero. Keeping the world position instead would start
    // the jump at local x -10 and break the expected middle.
    go->SetParent(parent, false);
    TransformTween::LocalJump(t, {2, 0, 0}, 3.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(2);
    ExpectNear(t.LocalPosition(), {1, 3, 0});
    ExpectNear(t.Position(), {11, 3, 0});
}

TEST_F(TransformTweenTest, EulerTweensPickTheirWay) {
    struct Case {
        const char* name;
        float start, target;
        RotateMode mode;
        float middle; // local z reading at half time, in [0, 360)
    };
    // From 10 to 350 the full way covers 340 degrees and passes 180 at half time, while the short
    // way would pass 0.
    const Case cases[] = {
        {"shortest across zero", -15.0f, 15.0f, RotateMode::Shortest, 0.0f},
        {"shortest the other way", 15.0f, -15.0f, RotateMode::Shortest, 0.0f},
        {"full the long way", 10.0f, 350.0f, RotateMode::Full, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetLocalEulerAngles({0, 0, c.start});
        TransformTween::LocalRotateAxis(t, 2, c.target, 1.0f, c.mode).SetEase(Ease::Linear);
        world.Step(2);
        float z = t.LocalEulerAngles().z;
        // Adding 360 before fmod brings a negative reading into [0, 360): -15 becomes 345, while
        // 350 becomes 710 and then 350 again.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.middle, 1e-2f);
        world.Step(2);
        EXPECT_NEAR(std::fmod(t.LocalEulerAngles().z + 360.0f, 360.0f), std::fmod(c.target + 360.0f, 360.0f), 1e-2f);
    }
}

TEST_F(TransformTweenTest, SpinKeepsTurningWithIncrementalLoops) {
    // A loop count of -1 repeats without end. Six steps are 1.5 s, or 540 degrees, which leaves
    // the object facing opposite to its start.
    TransformTween::RotateBy(t, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    world.Step(6); // one and a half turns
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(TransformTweenTest, AxisScalesRunSideBySide) {
    // Both tweens write the same scale, so each must change just its own axis. At 0.5 s x is
    // halfway from 1 to 1.5, and y has already finished at 0.5.
    TransformTween::ScaleAxis(t, 0, 1.5f, 1.0f).SetEase(Ease::Linear);
    TransformTween::ScaleAxis(t, 1, 0.5f, 0.5f).SetEase(Ease::Linear);
    world.Step(2);
    ExpectNear(t.LocalScale(), {1.25f, 0.5f, 1.0f});
    world.Step(2);
    ExpectNear(t.LocalScale(), {1.5f, 0.5f, 1.0f});
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthFadesAndReturnsHome) {
    test::TestWorld fine{0.01f};
    GameObject* g = fine->CreateObject("Shaken");
    g->transform().SetLocalPosition({5, 5, 5});
    TransformTween::ShakePosition(g->transform(), 1.0f, glm::vec3(2.0f), 10, 90.0f, true);
    float early = 0.0f, late = 0.0f;
    // 99 frames of 10 ms stop just short of the one-second end, so each sample is taken while the
    // shake still runs.
    for (int frame = 0; frame < 99; ++frame) {
        fine.Step();
        float d = glm::length(g->transform().LocalPosition() - glm::vec3(5.0f));
        // The limit applies to the length of the offset, not to each axis. Full strength on three
        // axes at once would reach about 3.46 and fail.
        EXPECT_LE(d, 2.0f + 1e-4f);
        if (frame < 30) early = std::max(early, d);
        if (frame >= 70) late = std::max(late, d);
    }
    fine.Step(2);
    // Compared exactly, since a shake that left a small remainder would make the object drift
    // after many shakes.
    EXPECT_EQ(g->transform().LocalPosition(), glm::vec3(5.0f));
    EXPECT_GT(early, 1.0f);
    EXPECT_LT(late, early);
}

TEST_F(TransformTweenTest, ShakeIsRepeatableFromTheSameSeed) {
    // Each run resets the seed and the position and kills its tween at the end, so nothing carries
    // over from the first run into the second.
    auto run = [&] {
        Random::InitState(77u);
        t.SetLocalPosition({0, 0, 0});
        TransformTween::ShakePosition(t, 1.0f, glm::vec3(1.0f), 8, 45.0f, false);
        world.Step();
        glm::vec3 p = t.LocalPosition();
        Tween::KillAll();
        return p;
    };
    glm::vec3 a = run();
    EXPECT_EQ(a, run());
    // Rules out two runs that match merely because nothing moved.
    EXPECT_NE(a, glm::vec3(0.0f));
}

TEST_F(TransformTweenTest, DestroyingTheObjectEndsItsTweens) {
    // Counts completion and kill callbacks together, so zero at the end means that neither fired,
    // even after 2 s of frames.
    int calls = 0;
    Tween move = TransformTween::Move(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tween scale = TransformTween::Scale(t, 2.0f, 1.0f).OnKill([&] { ++calls; });
    world.Step();
    world->Destroy(go);
    world.Step(8);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(calls, 0);
}
