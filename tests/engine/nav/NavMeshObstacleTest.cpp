/*
 * Checks that box obstacles cut holes in the baked mesh and that agents respond by waiting, going
 * round or being pushed out. Some tests walk an agent past an obstacle, others probe single points
 * with OnMesh. A change to an obstacle's place, size or carving flag counts after the next world
 * step, so those tests step before they probe. After a rebake the holes are expected at once.
 */
#include "NavFixture.h"

#include "engine/nav/NavMeshObstacle.h"

namespace engine::test {
namespace {

class NavMeshObstacleTest : public NavWorldTest {
protected:
    NavMeshObstacle* SpawnObstacle(const glm::vec3& at, const glm::vec3& size, bool enabled = true) {
        GameObject* g = w->CreateObject("Obstacle");
        g->transform().SetPosition(at);
        auto* o = g->AddComponent<NavMeshObstacle>();
        // Size is the full width on each axis: 8 reaches 4 to either side of the centre.
        o->size = size;
        o->SetEnabled(enabled);
        return o;
    }
    bool OnMesh(const glm::vec3& p) {
        NavMeshHit hit;
        // The search radius is small, so that a point in a hole does not find the mesh beside it.
        // Probed points therefore have to lie more than 0.2 inside a hole's edge.
        return nav().SamplePosition(p, 0.2f, NavArea::AllAreas, hit);
    }
};

// The door spans z from 13.75 to 20.25, a quarter unit past each end of the gap from 14 to 20, so
// no sliver stays open.
TEST_F(NavMeshObstacleTest, BlockingTheGapStopsTheWalkAndOpeningItLetsThrough) {
    // A door in the gap: closed, the far side cannot be reached.
    NavMeshObstacle* door = SpawnObstacle({0, 1, 17}, {2, 2, 6.5f});
    NavMeshAgent* a = SpawnAgent({-10, 0, 10});
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    // Long enough to walk as far as the closed door allows; still being at negative x means the
    // agent never got through.
    w.StepSeconds(12.0);
    EXPECT_LT(a->transform().Position().x, 0.0f);

    door->SetEnabled(false);
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), {10, 0, 10}) < 0.3f; }, 20.0));
}

TEST_F(NavMeshObstacleTest, ObstacleSwitchedOnMidWalkReroutesTheAgent) {
    // Covers x from -14 to -6 and z from -0.5 to 0.5, right across the straight walk along x =
    // -10. It starts switched off, so the first path goes straight ahead.
    NavMeshObstacle* block = SpawnObstacle({-10, 1, 0}, {8, 2, 1}, false);
    NavMeshAgent* a = SpawnAgent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    w.StepSeconds(0.5);
    block->SetEnabled(true);
    float widest = 0.0f;
    bool touched = false;
    bool arrived = StepUntil(
        [&] {
            glm::vec3 p = a->transform().Position();
            // Measures how far the agent strays from the line x = -10. Getting round the box takes
            // more than its half width of 4.
            widest = std::max(widest, std::abs(p.x + 10.0f));
            if (std::abs(p.x + 10.0f) < 4.0f && std::abs(p.z) < 0.5f) touched = true;
            return Flat(p, {-10, 0, 10}) < 0.3f;
        },
        20.0);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(touched);
    EXPECT_GT(widest, 4.0f);
}

TEST_F(NavMeshObstacleTest, CarvingUnderAStandingAgentPushesItOntoGroundLeft) {
    NavMeshAgent* a = SpawnAgent({5, 0, 5});
    w.Step();
    // The box covers x from 3.8 to 6.8 and z from 3.5 to 6.5, with the agent inside. Being 0.3 off
    // centre makes the -x side the nearest, 1.2 away against 1.5 in z.
    SpawnObstacle({5.3f, 1, 5}, {3, 2, 3});
    w.StepSeconds(0.5);
    glm::vec3 p = a->transform().Position();
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(OnMesh(p));
    // Beyond the half size of 1.5 on at least one axis means the agent is out of the box.
    EXPECT_GT(std::max(std::abs(p.x - 5.3f), std::abs(p.z - 5.0f)), 1.5f) << "outside the box";
    ASSERT_TRUE(a->SetDestination({10, 0, -5}));
    EXPECT_TRUE(StepUntil([&] { return Flat(a->transform().Position(), {10, 0, -5}) < 0.3f; }, 10.0));
}

TEST_F(NavMeshObstacleTest, CarvedAreaFollowsTheObstacleAndIsFreedWhenItGoes) {
    NavMeshObstacle* o = SpawnObstacle({-10, 1, -10}, {2, 2, 2});
    w.Step();
    EXPECT_FALSE(OnMesh({-10, 0, -10}));
    EXPECT_TRUE(o->IsCarved());

    o->transform().SetPosition({-10, 1, 5});
    w.Step();
    EXPECT_TRUE(OnMesh({-10, 0, -10}));
    EXPECT_FALSE(OnMesh({-10, 0, 5}));

    // Turned 90°, a long thin box blocks the other axis.
    o->size = {6, 2, 0.5f};
    w.Step();
    // The box now covers x from -13 to -7, which takes in -12.5. Once turned it covers z from 2 to
    // 8 instead, which takes in 7.5.
    EXPECT_FALSE(OnMesh({-12.5f, 0, 5}));
    o->transform().SetEulerAngles({0, 90, 0});
    w.Step();
    EXPECT_TRUE(OnMesh({-12.5f, 0, 5}));
    EXPECT_FALSE(OnMesh({-10, 0, 7.5f}));

    // The ground must come back although nothing switched the obstacle off before its object was
    // destroyed.
    w->Destroy(&o->gameObject());
    w.Step(2);
    EXPECT_TRUE(OnMesh({-10, 0, 5}));
}

TEST_F(NavMeshObstacleTest, NonCarvingObstacleLeavesTheMeshAlone) {
    NavMeshObstacle* o = SpawnObstacle({-10, 1, -10}, {2, 2, 2});
    // Cleared before the first step, so no hole is ever cut. The flag is a plain field, so setting
    // it again later has to be noticed during a step.
    o->carving = false;
    w.Step();
    EXPECT_TRUE(OnMesh({-10, 0, -10}));
    o->carving = true;
    w.Step();
    EXPECT_FALSE(OnMesh({-10, 0, -10}));
}

TEST_F(NavMeshObstacleTest, ObstaclesCarveAgainAfterARebake) {
    SpawnObstacle({-10, 1, -10}, {2, 2, 2});
    w.Step();
    ASSERT_TRUE(nav().Bake(FloorWithWall(), FixtureSettings()));
    // No step since the bake, so the new mesh must already have its hole.
    EXPECT_FALSE(OnMesh({-10, 0, -10}));
}

} // namespace
} // namespace engine::test
