/*
 * Walks agents over the baked floor with its wall and checks where they end up, how they turn and
 * when they look for a new path. A test spawns an agent, gives it a destination, steps the world
 * for a time or until a condition holds, and compares positions, mostly on the ground plane and
 * with some tolerance. The fixture bakes the mesh before each test, and one test removes it to
 * spawn an agent first. The determinism test builds a fresh world for each run so that only the
 * seed differs.
 */
#include "NavFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine::test {
namespace {

class NavMeshAgentTest : public NavWorldTest {};

TEST_F(NavMeshAgentTest, ReachesTheTargetAndStopsWithinStoppingDistance) {
    for (float stopping : {0.0f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* a = SpawnAgent({-10, 0, -10});
        a->SetStoppingDistance(stopping);
        const glm::vec3 target{-10, 0, 10};
        ASSERT_TRUE(a->SetDestination(target));
        // PathPending is asked first, so a distance read before the path is ready cannot pass for
        // arrival.
        EXPECT_TRUE(StepUntil([&] { return !a->PathPending() && a->RemainingDistance() <= stopping + 0.05f; }, 15.0));
        w.StepSeconds(2.0); // settle
        EXPECT_LE(Flat(a->transform().Position(), target), stopping + 0.1f);
        if (stopping > 0.0f) {
            // Only the 1.5 round gets here: the agent must stop short and not walk on to the
            // target itself.
            EXPECT_GT(Flat(a->transform().Position(), target), 0.3f);
        }
        EXPECT_LT(glm::length(a->Velocity()), 0.05f);
        // Removed at once, since the next round's agent walks to the same target and would find
        // this one standing on it.
        w->DestroyImmediate(&a->gameObject());
    }
}

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndNeverThroughIt) {
    NavMeshAgent* a = SpawnAgent({-10, 0, 0});
    a->SetSpeed(6.0f);
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    bool crossedWall = false;
    // The straight line from start to target runs through the wall, so arriving takes a detour by
    // the gap. The condition also watches the way, as StepUntil calls it before every step.
    bool arrived = StepUntil(
        [&] {
            glm::vec3 p = a->transform().Position();
            // With the wall 0.5 thick on each side and a radius of 0.5, the agent's centre should
            // keep about 1.0 from x = 0. The check trips at 0.8, which leaves room for rounding in
            // the mesh. Beyond z = 14 crossing is allowed.
            if (std::abs(p.x) < kWallHalfThickness + 0.3f && p.z < kGapStart) crossedWall = true;
            return Flat(p, {10, 0, 0}) < 0.2f;
        },
        30.0);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
}

TEST_F(NavMeshAgentTest, TwoAgentsSwapPlacesWithoutOverlapping) {
    // Both start on the line x = -8 and head for each other's place, so they meet head-on and one
    // of them has to give way.
    NavMeshAgent* a = SpawnAgent({-8, 0, -5}, "A");
    NavMeshAgent* b = SpawnAgent({-8, 0, 5}, "B");
    ASSERT_TRUE(a->SetDestination({-8, 0, 5}));
    ASSERT_TRUE(b->SetDestination({-8, 0, -5}));
    float closest = std::numeric_limits<float>::max();
    bool arrived = StepUntil(
        [&] {
            // Sampled on every call, so the smallest distance of the whole walk is kept and not
            // just the one at the end.
            closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position()));
            return Flat(a->transform().Position(), {-8, 0, 5}) < 0.3f &&
                   Flat(b->transform().Position(), {-8, 0, -5}) < 0.3f;
        },
        20.0);
    EXPECT_TRUE(arrived);
    // Avoidance may graze but never passes one agent through the other.
    EXPECT_GT(closest, 0.9f * (a->Radius() + b->Radius()));
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
    NavMeshAgent* a = SpawnAgent({10, 0, 0});
    ASSERT_TRUE(a->SetDestination({26, 0, 0}));
    // The floor ends at x = 20 and the mesh one radius further in, at about 19.5. The tolerance of
    // 0.3 is a little more than one 0.25 cell.
    EXPECT_NEAR(a->Destination().x, 20.0f - FixtureSettings().agentRadius, 0.3f);
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), a->Destination()) < 0.2f; }, 10.0));

    // Nothing within reach of the search: refused, the agent keeps its path.
    EXPECT_FALSE(a->SetDestination({200, 0, 0}));
    EXPECT_TRUE(a->HasDestination());
}

TEST_F(NavMeshAgentTest, RepathsOnlyWhenTheDestinationMovedFarEnough) {
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    ASSERT_TRUE(StepUntil([&] { return a->HasPath(); }, 1.0));
    ASSERT_TRUE(a->SetDestination({-10, 0, 10.05f}));
    EXPECT_FALSE(a->PathPending()) << "a tiny move keeps the path";
    // One unit is far enough. The new search must show as pending right after the call, with no
    // step between.
    ASSERT_TRUE(a->SetDestination({-10, 0, 11}));
    EXPECT_TRUE(a->PathPending());
    EXPECT_NEAR(a->Destination().z, 11.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, WarpMovesWithoutWalkingAndDropsThePath) {
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    w.StepSeconds(0.5);
    // Given half a unit above the floor, yet the height must come out near 0: a warp puts the
    // agent on the mesh.
    ASSERT_TRUE(a->Warp({-5, 0.5f, 5}));
    EXPECT_NEAR(a->transform().Position().x, -5.0f, 0.01f);
    EXPECT_NEAR(a->transform().Position().y, 0.0f, 0.15f);
    EXPECT_FALSE(a->HasDestination());
    // A second of stepping shows that the old destination no longer pulls the agent along.
    w.StepSeconds(1.0);
    EXPECT_LT(Flat(a->transform().Position(), {-5, 0, 5}), 0.01f);

    // Far from any mesh, so the warp is refused and the agent must stay where it was.
    EXPECT_FALSE(a->Warp({100, 0, 100}));
    EXPECT_LT(Flat(a->transform().Position(), {-5, 0, 5}), 0.01f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformWarpsAndTheWalkGoesOn) {
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    w.StepSeconds(0.5);
    // Written straight to the transform and not through Warp. The agent has to take this as its
    // new place and still keep its destination.
    a->transform().SetPosition({-15, 0, 0});
    w.Step();
    EXPECT_LT(Flat(a->transform().Position(), {-15, 0, 0}), 0.2f) << "not dragged back to the crowd's position";
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), {-10, 0, 10}) < 0.2f; }, 10.0));
}

TEST_F(NavMeshAgentTest, DisabledAgentStaysAndEnablingSnapsToTheMesh) {
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    w.StepSeconds(0.3);
    a->SetEnabled(false);
    glm::vec3 held = a->transform().Position();
    w.StepSeconds(2.0);
    // Compared exactly, because a disabled agent must not write to its transform at all.
    EXPECT_EQ(a->transform().Position(), held);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({-10, 0, 10}));

    // Lifted off the ground while off (a jump), then back on: put down on the mesh.
    a->transform().SetPosition({-3, 1.2f, 3});
    // The checks that follow come with no step between, so enabling must place the agent at once.
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->transform().Position().y, 0.0f, 0.15f);
    EXPECT_FALSE(a->HasDestination()) << "disabling forgets the path";
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheBakeIsPlacedAndKeepsItsDestination) {
    // With no mesh, an enabled agent accepts a destination and keeps it pending, whereas a
    // disabled one refuses it.
    nav().SetMesh(nullptr);
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_TRUE(a->SetDestination({-10, 0, 10}));
    EXPECT_TRUE(a->PathPending());
    ASSERT_TRUE(nav().Bake(FloorWithWall(), FixtureSettings()));
    // No step since the bake, so baking itself has to place agents that were waiting for a mesh.
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), {-10, 0, 10}) < 0.2f; }, 15.0));
}

TEST_F(NavMeshAgentTest, TurnsTowardItsVelocityOnlyWhileMoving) {
    NavMeshAgent* a = SpawnAgent({-15, 0, -10});
    a->SetAngularSpeed(90.0f);
    ASSERT_TRUE(a->SetDestination({-5, 0, -10})); // along +x; it starts facing +z
    float previousYaw = 0.0f;
    float maxStep = 0.0f;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        glm::vec3 f = a->transform().Forward();
        // Yaw is 0 along +z and 90 along +x. The turn stays between the two, far from the jump at
        // 180 degrees that would spoil the difference between frames.
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        maxStep = std::max(maxStep, std::abs(yaw - previousYaw));
        previousYaw = yaw;
    }
    EXPECT_NEAR(previousYaw, 90.0f, 3.0f);
    // At 90 degrees a second, one frame may turn the agent by at most 90 times the frame time; the
    // 0.01 is for rounding.
    EXPECT_LE(maxStep, 90.0f * w.FrameDelta() + 0.01f);

    ASSERT_TRUE(StepUntil([&] { return glm::length(a->Velocity()) < 0.01f; }, 10.0));
    // Set from outside once the agent stands still. It must stay exactly so, since there is no
    // velocity left to turn toward.
    a->transform().SetRotation(Transform::EulerToQuat({0, 200, 0}));
    glm::quat before = a->transform().Rotation();
    w.StepSeconds(1.0);
    EXPECT_EQ(a->transform().Rotation(), before);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsItsPathUntilReleased) {
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    w.StepSeconds(1.0);
    a->SetStopped(true);
    w.StepSeconds(1.5);
    // Taken 1.5 seconds after the stop, so that braking is over before the agent is expected to
    // hold still.
    glm::vec3 held = a->transform().Position();
    w.StepSeconds(1.0);
    EXPECT_LT(Flat(a->transform().Position(), held), 0.01f);
    EXPECT_TRUE(a->HasDestination());
    a->SetStopped(false);
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), {-10, 0, 10}) < 0.2f; }, 10.0));
}

// Wandering agents whose choices come from the seeded generator.
std::vector<glm::vec3> WanderRun(std::uint32_t seed) {
    TestWorld w;
    NavMeshWorld& nav = NavMeshWorld::Of(w.world());
    EXPECT_TRUE(nav.Bake(FloorWithWall(), FixtureSettings()));
    // The generator is shared static state, so it is seeded before the first draw. Any draw ahead
    // of this would shift every position after it.
    Random::InitState(seed);
    // Points stay 2 units inside the floor's edge but can fall on the wall, in which case a
    // destination moves to the nearest reachable point.
    auto randomPoint = [] { return glm::vec3(Random::Range(-18.0f, 18.0f), 0.0f, Random::Range(-18.0f, 18.0f)); };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        GameObject* g = w->CreateObject("Wanderer");
        g->transform().SetPosition(randomPoint());
        agents.push_back(g->AddComponent<NavMeshAgent>());
    }
    for (int frame = 0; frame < 600; ++frame) {
        // Agents are asked in the order they were created, so each draw goes to the same agent in
        // every run. An unordered container here would break the repeat.
        for (NavMeshAgent* a : agents)
            if (!a->HasDestination() || (!a->PathPending() && a->RemainingDistance() < 0.5f))
                a->SetDestination(randomPoint());
        w.Step();
    }
    std::vector<glm::vec3> out;
    for (NavMeshAgent* a : agents)
        out.push_back(a->transform().Position());
    return out;
}

TEST(NavMeshAgentDeterminismTest, SameSeedSamePositions) {
    std::vector<glm::vec3> first = WanderRun(7);
    // Compared exactly, since any drift between runs counts as a failure. The run with seed 8
    // shows that the seed really steers the result.
    EXPECT_EQ(first, WanderRun(7));
    EXPECT_NE(first, WanderRun(8));
}

} // namespace
} // namespace engine::test
