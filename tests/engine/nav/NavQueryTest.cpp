/*
 * Checks paths, nearest-point searches and ray casts on a baked floor that a wall at x = 0 splits
 * except for a gap at high z. Expected positions are worked out from the fixture's sizes and agent
 * radius, because the mesh stops one radius short of walls and outer edges. Tests that need other
 * ground bake it over the current mesh, and the slope test builds a mesh and queries it directly
 * without a world.
 */
#include "NavFixture.h"

#include "engine/nav/NavMeshBuilder.h"

namespace engine::test {
namespace {

class NavQueryTest : public NavWorldTest {};

TEST_F(NavQueryTest, PathGoesAroundTheWallThroughTheGap) {
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -10.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 10.0f, 0.3f);
    // Straight across would be 20 m; through the gap it is at least twice the way to z = 14.
    EXPECT_GT(path.Length(), 2.0f * glm::length(glm::vec2(10.0f, kGapStart)) - 1.0f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // No segment may cross x = 0 below the gap.
        glm::vec3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.x < 0) != (b.x < 0)) {
            // Share of the segment at which it meets x = 0; for a.x = -4 and b.x = 6 that is -4 /
            // -10 = 0.4. The signs differ here, so the divisor cannot be zero.
            float t = a.x / (a.x - b.x);
            EXPECT_GT(a.z + (b.z - a.z) * t, kGapStart);
        }
    }
}

TEST_F(NavQueryTest, PathToAnUnreachableSpotIsPartial) {
    // The top of the wall is solid, not ground: the nearest mesh point lies beside it.
    NavGeometry g = FloorWithWall();
    g.AddQuad({-5, -5}, {5, 5}, 6.0f, NavArea::Walkable); // a roof nobody can reach
    ASSERT_TRUE(nav().Bake(g, FixtureSettings()));
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-10, 0, -10}, {2, 6, 2}, NavArea::AllAreas, path));
    // CalculatePath returns true for a partial path too, so a caller that must arrive has to check
    // the status. The path ends on the floor, below the roof at y = 6.
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_LT(path.corners.back().y, 1.0f);
}

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float radius;
    bool found;
    glm::vec3 expected; // checked when found
};

TEST_F(NavQueryTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
    const float edge = 20.0f - FixtureSettings().agentRadius;
    const float wallSide = kWallHalfThickness + FixtureSettings().agentRadius;
    // From x = 23 the mesh edge is 3 plus the agent radius away, so a search of 2 misses it and
    // one of 4 reaches it. The last wall case starts at x = 0.2 rather than 0, which makes the
    // positive side clearly the nearer one. A zero radius finds nothing even on the floor itself.
    const SampleCase cases[] = {
        {"on the floor", {-5, 0.2f, 3}, 0.5f, true, {-5, 0, 3}},
        {"above within radius", {-5, 1.5f, 3}, 2.0f, true, {-5, 0, 3}},
        {"above beyond radius", {-5, 3.0f, 3}, 1.0f, false, {}},
        {"beside the floor, short radius", {23, 0, 0}, 2.0f, false, {}},
        {"beside the floor, long radius", {23, 0, 0}, 4.0f, true, {edge, 0, 0}},
        {"inside the wall, short radius", {0, 0, -5}, 0.5f, false, {}},
        {"inside the wall, long radius", {0.2f, 0, -5}, 2.0f, true, {wallSide, 0, -5}},
        {"zero radius", {-5, 0, 3}, 0.0f, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(nav().SamplePosition(c.point, c.radius, NavArea::AllAreas, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
        EXPECT_LE(hit.distance, c.radius);
        EXPECT_EQ(hit.mask, NavArea::WalkableMask);
    }
}

TEST_F(NavQueryTest, RaycastStopsAtTheWallEdge) {
    NavMeshHit hit;
    ASSERT_TRUE(nav().Raycast({-10, 0, 0}, {10, 0, 0}, NavArea::AllAreas, hit));
    EXPECT_NEAR(hit.position.x, -(kWallHalfThickness + FixtureSettings().agentRadius), 0.3f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    // The normal faces back toward the ray's start, so a ray going along +x gets a normal near -1
    // in x.
    EXPECT_LT(hit.normal.x, -0.9f);

    // Along the wall and through the gap nothing is in the way.
    EXPECT_FALSE(nav().Raycast({-10, 0, -10}, {-10, 0, 10}, NavArea::AllAreas, hit));
    // With nothing in the way the call returns false, yet the hit position still holds the end of
    // the ray.
    EXPECT_NEAR(hit.position.z, 10.0f, 0.01f);
    EXPECT_FALSE(nav().Raycast({-10, 0, 17}, {10, 0, 17}, NavArea::AllAreas, hit));
}

TEST_F(NavQueryTest, SeaJoinsLandAndAreaMasksChooseWhatIsWalked) {
    ASSERT_TRUE(nav().Bake(FloorWithWall(true), FixtureSettings()));
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({25, 0, 0}, 1.0f, NavArea::AllAreas, hit));
    EXPECT_EQ(hit.mask, NavArea::SeaMask);
    EXPECT_FALSE(nav().SamplePosition({25, 0, 0}, 1.0f, NavArea::WalkableMask, hit));
    ASSERT_TRUE(nav().SamplePosition({25, 0, 0}, 1.0f, NavArea::SeaMask, hit));

    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({10, 0, 0}, {27, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    bool crossesShore = false;
    for (const glm::vec3& c : path.corners)
        crossesShore |= c.x > 20.0f;
    EXPECT_TRUE(crossesShore);
    // Land only: no way into the sea, the nearest land point is the shore.
    EXPECT_FALSE(nav().CalculatePath({10, 0, 0}, {27, 0, 0}, NavArea::WalkableMask, path));
    // The target is now 1 past the shore instead of 7: close enough to be moved onto land, where
    // the earlier one was refused.
    ASSERT_TRUE(nav().CalculatePath({10, 0, 0}, {21, 0, 0}, NavArea::WalkableMask, path));
    EXPECT_NEAR(path.corners.back().x, 20.0f, 0.3f);
    EXPECT_LE(path.corners.back().x, 20.01f);
}

TEST_F(NavQueryTest, EmptyGeometryBakesNothingAndKeepsTheOldMesh) {
    EXPECT_FALSE(nav().Bake(NavGeometry{}, FixtureSettings()));
    EXPECT_TRUE(nav().HasMesh());
    // The failed bake left the mesh in place, so it is removed by hand; without a mesh each query
    // below must return false.
    nav().SetMesh(nullptr);
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5.0f, NavArea::AllAreas, hit));
    EXPECT_FALSE(nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, NavArea::AllAreas, path));
    EXPECT_FALSE(nav().Raycast({-10, 0, 0}, {10, 0, 0}, NavArea::AllAreas, hit));
}

TEST(NavMeshBuilderTest, SteepFacesAreNotWalkedOn) {
    NavGeometry g;
    g.AddQuad({-10, -10}, {10, 10}, 0.0f, NavArea::Walkable);
    // A 60° ramp rising from x = 12 (too steep for 45°) and a 20° one from z = 12.
    g.AddTriangle({12, 0, -5}, {12, 0, 5}, {16, 6.93f, 5}, NavArea::Walkable);
    g.AddTriangle({12, 0, -5}, {16, 6.93f, 5}, {16, 6.93f, -5}, NavArea::Walkable);
    g.AddTriangle({-5, 0, 12}, {5, 0, 12}, {5, 2.18f, 18}, NavArea::Walkable);
    g.AddTriangle({-5, 0, 12}, {5, 2.18f, 18}, {-5, 2.18f, 18}, NavArea::Walkable);
    auto data = NavMeshBuilder::Build(g, FixtureSettings());
    ASSERT_TRUE(data);
    NavQuery q(*data->Mesh());
    NavMeshHit hit;
    // Both probes are at the middle of a ramp: 6.93 over 4 is 60°, and 2.18 over 6 is about 20°.
    // The flat floor ends at 10, too far away for a 0.5 search, so a hit could come only from the
    // ramp.
    EXPECT_FALSE(q.SamplePosition({14, 3.46f, 0}, 0.5f, NavArea::AllAreas, hit));
    EXPECT_TRUE(q.SamplePosition({0, 1.09f, 15}, 0.5f, NavArea::AllAreas, hit));
}

} // namespace
} // namespace engine::test
