/*
 * Builds a small island from JSON, lets one world step bake its navigation mesh, and checks that
 * mesh queries, the agent, the obstacle and the debug geometry agree with that content. The types
 * are registered before the JSON is read, and the tree is adopted by the world before the step.
 * Each test gets its own world and bake, so a pier added or a door enabled in one test does not
 * reach the next.
 */
#include "NavFixture.h"

#include "engine/assets/Json.h"
#include "engine/assets/ObjectIO.h"
#include "engine/nav/FixedGeometrySource.h"
#include "engine/nav/NavDebugDraw.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::test {
namespace {

// An island from content: ground on layer 13, a sea strip on layer 11 beside it, a wall that
// only blocks (layer 0) and a trigger that must not count as ground.
constexpr const char* kIsland = R"({
    "name": "Island", "children": [
        {"name": "Ground", "layer": 13, "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Sea", "layer": 11, "position": [15, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [10, 1, 20]}]},
        {"name": "Wall", "layer": 0, "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 2, 12]}]},
        {"name": "Zone", "layer": 13, "position": [-5, 3, -5],
         "components": [{"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}]},
        {"name": "Nav", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "cellSize": 0.2,
                                        "obstacleLayers": 1}]},
        {"name": "Bot", "position": [-5, 0, 0],
         "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "areaMask": 1,
                         "obstacleAvoidanceType": "High", "avoidancePriority": 20}]},
        {"name": "Door", "position": [-5, 1, 8], "active": true,
         "components": [{"type": "NavMeshObstacle", "size": [2, 2, 2], "center": [0, 0, 0], "enabled": false}]}
    ]})";

class NavMeshSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        LoadContext ctx;
        auto root = ObjectIO::ReadRoot(Json::parse(kIsland), ctx);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null island.
        ASSERT_TRUE(root) << ctx.ErrorText();
        island = w->Adopt(std::move(root));
        w.Step(); // Start bakes
    }
    NavMeshWorld& nav() { return NavMeshWorld::Of(w.world()); }

    TestWorld w;
    GameObject* island = nullptr;
};

TEST_F(NavMeshSurfaceTest, BakesTheSceneCollidersByLayerAtStart) {
    ASSERT_TRUE(nav().HasMesh());
    EXPECT_FLOAT_EQ(nav().Data()->Settings().agentRadius, 0.4f);
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({-5, 0, 5}, 0.3f, NavArea::AllAreas, hit));
    EXPECT_EQ(hit.mask, NavArea::WalkableMask);
    ASSERT_TRUE(nav().SamplePosition({15, 0, 0}, 0.3f, NavArea::AllAreas, hit));
    EXPECT_EQ(hit.mask, NavArea::SeaMask);
    // The wall spans y 0 to 2 and the trigger y 2.5 to 3.5, so both probes lie exactly on a top
    // face and would hit if it had been baked as ground.
    EXPECT_FALSE(nav().SamplePosition({0, 2, 0}, 0.5f, NavArea::AllAreas, hit)) << "wall top is not ground";
    EXPECT_FALSE(nav().SamplePosition({-5, 3.5f, -5}, 0.5f, NavArea::AllAreas, hit)) << "triggers are not ground";

    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path));
    // The wall ends at z = 6 and the 0.4 radius pushes the turns out to about (±0.9, 6.4), so the
    // route is near 7.6 + 1.8 + 7.6 = 17, against 10 straight through.
    EXPECT_GT(path.Length(), 12.0f) << "around the wall";
}

TEST_F(NavMeshSurfaceTest, ContentFieldsReachTheComponents) {
    auto* agent = island->FindChild("Bot")->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 0.5f);
    EXPECT_EQ(agent->AreaMask(), NavArea::WalkableMask);
    EXPECT_EQ(agent->Avoidance(), ObstacleAvoidance::High);
    EXPECT_EQ(agent->AvoidancePriority(), 20);
    EXPECT_TRUE(agent->IsOnNavMesh());

    // A land walker sent into the sea stops at the shore.
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    // The stored destination is clamped to land instead of keeping the requested x of 15; the
    // ground ends at x = 10 and the extra 0.01 absorbs rounding.
    EXPECT_LE(agent->Destination().x, 10.01f);

    auto* door = island->FindChild("Door")->GetComponent<NavMeshObstacle>();
    EXPECT_EQ(door->size, glm::vec3(2));
    EXPECT_FALSE(door->Enabled());
    NavMeshHit hit;
    // The door covers x -6 to -4 and z 7 to 9, so a 0.3 search from its middle cannot reach past
    // it. The point is found here only because the obstacle starts disabled; once it is enabled, a
    // step runs before the mesh is asked again.
    EXPECT_TRUE(nav().SamplePosition({-5, 0, 8}, 0.3f, NavArea::AllAreas, hit));
    door->SetEnabled(true);
    w.Step();
    EXPECT_FALSE(nav().SamplePosition({-5, 0, 8}, 0.3f, NavArea::AllAreas, hit));
}

TEST_F(NavMeshSurfaceTest, ExplicitBakeTakesExtraSourcesAndTheCurrentLayers) {
    auto* surface = island->FindChild("Nav")->GetComponent<NavMeshSurface>();
    NavGeometry pier;
    pier.AddQuad({-30, -2}, {-10, 2}, 0.0f, NavArea::Walkable);
    nav().AddGeometrySource(std::make_unique<FixedGeometrySource>(pier));
    ASSERT_TRUE(surface->Bake());
    NavMeshHit hit;
    EXPECT_TRUE(nav().SamplePosition({-25, 0, 0}, 0.3f, NavArea::AllAreas, hit));

    surface->walkableLayers = 0;
    surface->seaLayers = 0;
    // These are bit masks: the content's value 1 selected layer 0, the wall. With all three at
    // zero the scene colliders drop out, and the bake succeeds on the registered source.
    surface->obstacleLayers = 0;
    EXPECT_TRUE(surface->Bake()) << "the pier alone";
    EXPECT_FALSE(nav().SamplePosition({-5, 0, 5}, 0.3f, NavArea::AllAreas, hit));
}

TEST_F(NavMeshSurfaceTest, DebugGeometryCoversTheMeshAndShowsAgentPaths) {
    auto* agent = island->FindChild("Bot")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    w.Step(3);
    NavDebugGeometry dbg;
    NavDebugDraw::Collect(nav(), dbg, NavDebugDraw::Mesh | NavDebugDraw::Paths);
    ASSERT_EQ(dbg.triangles.size(), dbg.triangleColors.size() * 3);
    ASSERT_EQ(dbg.lines.size(), dbg.lineColors.size() * 2);
    // Ground 20×20 less the wall and the eroded rims, plus the 10×20 sea.
    float area[2] = {0, 0};
    for (std::size_t i = 0; i < dbg.triangleColors.size(); ++i) {
        const glm::vec3* t = &dbg.triangles[i * 3];
        float a = 0.5f * glm::length(glm::cross(t[1] - t[0], t[2] - t[0]));
        area[dbg.triangleColors[i] == NavDebugDraw::AreaColor(NavArea::Sea) ? 1 : 0] += a;
    }
    // Land loses 0.4 at each open rim but not at the shore: 20 - 0.8 = 19.2 by 20 - 0.4 = 19.6,
    // less the wall grown to 1.8 by 12.8, which is about 353.
    EXPECT_NEAR(area[0], 19.2f * 19.6f - 1.8f * 12.8f, 25.0f);
    EXPECT_NEAR(area[1], 9.6f * 19.2f, 20.0f);
    EXPECT_FALSE(dbg.lines.empty()) << "the bot's path";

    NavDebugDraw::Collect(nav(), dbg, NavDebugDraw::Paths);
    // The same buffer is passed again, so empty triangles show that Collect clears what the
    // earlier call left.
    EXPECT_TRUE(dbg.triangles.empty());
}

} // namespace
} // namespace engine::test
