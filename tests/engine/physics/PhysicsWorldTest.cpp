/*
 * Checks that the physics world notices changes made elsewhere: moved transforms, edited shape
 * fields, replaced meshes, new layer matrices and objects read from content. The usual pattern is
 * to change something, step the world, and then look at a ray cast, the trigger log or the count
 * of colliders updated in that step. The step in between matters, since the tests expect changes
 * to show only after it.
 */
#include "engine/assets/ObjectIO.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

} // namespace

TEST_F(PhysicsWorldTest, OnlyMovedCollidersAreRebounded) {
    for (int i = 0; i < 200; ++i)
        Block("Static", {float(i), 0, 0}, {float(i) + 0.5f, 1, 1});
    GameObject* mover = Object("Mover", {0, 5, 0});
    mover->AddComponent<SphereCollider>();
    // The first step takes in all 201 colliders and its count is not checked; only after it can
    // the count show one moved sphere, and then none.
    w.Step();
    mover->transform().SetPosition({1, 5, 0});
    w.Step();
    EXPECT_EQ(physics.LastSyncUpdates(), 1u);
    w.Step();
    EXPECT_EQ(physics.LastSyncUpdates(), 0u);
}

TEST_F(PhysicsWorldTest, ShapeFieldsChangedAtRuntimeTakeEffect) {
    auto* sphere = Object("S", {0, 0, 0})->AddComponent<SphereCollider>();
    RaycastHit hit;
    w.Step();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    // The ray starts at y = 10, so the distance is 10 less the top of the sphere: 0.5 here, then 1
    // + 2 = 3, then 2 * 3 = 6 once the object is scaled by 2.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    sphere->radius = 2.0f;
    sphere->center = {0, 1, 0};
    w.Step();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    sphere->gameObject().transform().SetLocalScale({2, 2, 2});
    w.Step();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "radius and center scale with the object";
}

TEST_F(PhysicsWorldTest, EmptyMeshJoinsOnceItHasTriangles) {
    auto* mesh = Object("M", {0, 0, 0})->AddComponent<MeshCollider>();
    RaycastHit hit;
    w.Step();
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    LogCapture capture;
    // Index 9 lies beyond the four vertices, so the second triangle is dropped and the first kept.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {7, 7, 7}}, {0, 1, 2, 0, 2, 9});
    w.Step();
    EXPECT_TRUE(capture.Contains("1 triangles with bad indices")) << "bad triangles are reported and skipped";
    // This ray goes down where x is greater than z, the half that the good triangle covers; the
    // other half is left open.
    ASSERT_TRUE(physics.Raycast({0.5f, 10, -0.5f}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_EQ(hit.collider, mesh);
    std::vector<glm::vec3> tris;
    mesh->WorldTriangles(tris);
    EXPECT_EQ(tris.size(), 3u);
}

TEST_F(PhysicsWorldTest, GeometryAccessorsAreInWorldSpace) {
    GameObject* g = Object("Box", {10, 0, 0});
    g->transform().SetEulerAngles({0, 90, 0});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {2, 4, 6};
    box->center = {0, 2, 0};
    auto corners = box->WorldCorners();
    // Corner 7 is local (+1, +4, +3); yaw 90 turns local +z into world +x.
    EXPECT_NEAR(corners[7].x, 13.0f, 1e-4f);
    EXPECT_NEAR(corners[7].y, 4.0f, 1e-4f);
    EXPECT_NEAR(corners[7].z, -1.0f, 1e-4f);
    glm::vec3 min, max;
    w.Step();
    // The turned box spans x 7 to 13 and z -1 to 1. Its bounds are asked for only after a step,
    // unlike the corners above.
    ASSERT_TRUE(box->GetWorldAabb(min, max));
    EXPECT_NEAR(max.x, 13.0f, 0.05f);
    EXPECT_NEAR(min.z, -1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, LoadedMatrixAppliesAtTheNextStep) {
    GameObject* t = Recorded("T", {0, 0, 0}, 3);
    AddShape(t, ShapeKind::Sphere, true);
    AddShape(Object("C", {0, 0, 0}, 4), ShapeKind::Sphere, false);
    w.Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"T enter C"}));
    std::string error;
    // Layer 3 now lists only itself, which shuts out layer 4 although 4 has no row. The spheres
    // still overlap, so the exit comes from the matrix alone.
    ASSERT_TRUE(physics.LoadMatrix(Json::parse(R"({"3": [3]})"), &error)) << error;
    w.Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"T exit C"}));
    EXPECT_FALSE(physics.LoadMatrix(Json::parse(R"({"3": "all"})"), &error));
    EXPECT_FALSE(physics.LayersCollide(3, 4)) << "a rejected matrix changes nothing";
}

TEST_F(PhysicsWorldTest, DebugLinesOutlineEveryCollider) {
    std::vector<DebugLine> lines;
    physics.DebugLines(lines);
    EXPECT_TRUE(lines.empty());
    Block("Box", {0, 0, 0}, {1, 1, 1});
    physics.DebugLines(lines);
    EXPECT_EQ(lines.size(), 12u) << "a box is twelve edges";
}

TEST_F(PhysicsWorldTest, ContentBuildsWorkingColliders) {
    RegisterPhysicsTypes();
    LoadContext ctx;
    auto root = ObjectIO::ReadRoot(Json::parse(R"({
        "name": "Zone", "layer": 14, "position": [0, 0, 0],
        "components": [
            {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true},
            {"type": "CharacterController", "radius": 0.3, "height": 1.5, "stepOffset": 0.2, "slopeLimit": 30,
             "skinWidth": 0.01, "minMoveDistance": 0, "enabled": false}
        ]})"),
                                   ctx);
    ASSERT_TRUE(root) << ctx.ErrorText();
    auto* box = root->GetComponent<BoxCollider>();
    auto* cc = root->GetComponent<CharacterController>();
    EXPECT_EQ(box->size, glm::vec3(2));
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(cc->radius, 0.3f);
    EXPECT_FLOAT_EQ(cc->slopeLimit, 30.0f);
    EXPECT_FALSE(cc->Enabled());
    w->Adopt(std::move(root));
    // The zone's box spans y 0 to 2 because its center is one up, so a player at 0.5 overlaps it
    // on the first step. Only the player has a recorder, hence a single line.
    GameObject* player = Recorded("Player", {0, 0.5f, 0}, 8);
    player->AddComponent<CharacterController>();
    w.Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Player enter Zone"}));
}

// Colliders learn of moves from their transforms: what moves above them must reach them too.
struct HierarchyMoveCase {
    const char* name;
    void (*move)(GameObject* grandparent, GameObject* parent, GameObject* other);
    float expectedTop; ///< where a ray from above meets the child's box
};

class ColliderUnderMovedParent : public PhysicsFixture, public ::testing::WithParamInterface<HierarchyMoveCase> {};

// The box sits on the child, two levels below the grandparent, and none of the moves touches the
// child itself. The first step and ray cast fix the starting top at 0.5, so the later count covers
// only the move under test.
TEST_P(ColliderUnderMovedParent, FollowsAtTheNextStep) {
    GameObject* grandparent = Object("Grandparent", {0, 0, 0});
    GameObject* parent = w->CreateObject("Parent", grandparent);
    GameObject* other = Object("Other", {0, 3, 0});
    GameObject* child = w->CreateObject("Child", parent);
    child->AddComponent<BoxCollider>(); // one unit across, top at y 0.5
    w.Step();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    ASSERT_NEAR(hit.point.y, 0.5f, 1e-3f);

    GetParam().move(grandparent, parent, other);
    w.Step();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, GetParam().expectedTop, 1e-3f);
    EXPECT_EQ(physics.LastSyncUpdates(), 1u) << "only the child's collider moved";
    w.Step();
    EXPECT_EQ(physics.LastSyncUpdates(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderUnderMovedParent,
                         ::testing::Values(HierarchyMoveCase{"GrandparentRises",
                                                             [](GameObject* g, GameObject*, GameObject*) {
                                                                 g->transform().SetPosition({0, 2, 0});
                                                             },
                                                             2.5f},
                                           HierarchyMoveCase{"ParentScales",
                                                             [](GameObject*, GameObject* p, GameObject*) {
                                                                 // Scaling about the parent's origin stretches the
                                                                 // half height: 0.5 * 4 = 2.
                                                                 p->transform().SetLocalScale({1, 4, 1});
                                                             },
                                                             2.0f},
                                           HierarchyMoveCase{"MovedTwiceBeforeTheStep",
                                                             [](GameObject* g, GameObject* p, GameObject*) {
                                                                 // Both moves add up, 5 - 4 + 0.5 = 1.5, and the
                                                                 // collider is still counted once.
                                                                 g->transform().SetPosition({0, 5, 0});
                                                                 p->transform().SetLocalPosition({0, -4, 0});
                                                             },
                                                             1.5f},
                                           HierarchyMoveCase{"ReparentedKeepingLocalPose",
                                                             [](GameObject*, GameObject* p, GameObject* o) {
                                                                 // With false the local position is kept, so the
                                                                 // parent jumps to Other at y 3 and the child's top
                                                                 // lands at 3.5.
                                                                 p->SetParent(o, false);
                                                             },
                                                             3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });
