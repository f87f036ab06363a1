/*
 * Drives a character controller over floors, ledges, walls, ramps, triggers and planes without
 * thickness, then checks where it ends and which contacts it reported. Walk turns a speed into one
 * displacement per frame, adds growing gravity, calls Move and then steps the world, so distance
 * is speed times frames over 60. Fall speed and contact flags live in the fixture and carry over
 * between calls within a test, so a check for no side contact covers the settling frames too.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A diver-sized controller (layer 8) standing on a ground floor (layer 13) with its top at y 0.
class CharacterControllerTest : public PhysicsFixture {
protected:
    // The two floors meet at x = 0, which gives a walk a seam to cross. The player starts 0.05 up
    // and rests at the skin width of 0.02; gravity covers that 0.03 by the fifth frame, so ten are
    // enough to settle.
    void SetUp() override {
        Block("Floor A", {-10, -1, -10}, {0, 0, 10}, 13);
        Block("Floor B", {0, -1, -10}, {30, 0, 10}, 13);
        player = Object("Player", {-5, 0.05f, 0}, 8);
        cc = player->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        cc->skinWidth = 0.02f;
        Fall(10);
    }
    glm::vec3 Pos() const { return player->transform().Position(); }
    /// Steps frames like the game's mover: horizontal speed plus gravity that builds up.
    void Walk(const glm::vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            fallVelocity -= 9.81f * kDt;
            flags |= cc->Move({velocity.x * kDt, fallVelocity * kDt, velocity.z * kDt});
            // On the ground the fall speed is held to at most 2 downward, which keeps pressing the
            // controller onto the floor without letting gravity build up through a long walk.
            if (cc->IsGrounded()) fallVelocity = std::max(fallVelocity, -2.0f);
            w.Step();
        }
    }
    void Fall(int frames) { Walk({0, 0, 0}, frames); }

    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
    float fallVelocity = 0.0f;
    unsigned flags = 0;
};

} // namespace

TEST_F(CharacterControllerTest, SettlesOnTheFloorAndWalksAcrossTheSeam) {
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(Pos().y, 0.02f, 0.015f);
    Walk({5, 0, 0}, 120); // 10 units, across the joint of the two floor boxes
    EXPECT_NEAR(Pos().x, 5.0f, 0.05f);
    EXPECT_NEAR(Pos().y, 0.02f, 0.015f);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_EQ(flags & CharacterController::Sides, 0u);
}

struct LedgeCase {
    const char* name;
    float height;
    bool climbs;
};
static void PrintTo(const LedgeCase& c, std::ostream* os) {
    *os << c.name;
}

class CharacterLedges : public CharacterControllerTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(CharacterLedges, ClimbsStepsButNotWalls) {
    const LedgeCase& c = GetParam();
    Block("Ledge", {-3, 0, -10}, {30, c.height, 10}, 13);
    Walk({4, 0, 0}, 60); // 4 units toward and past the ledge at x -3
    if (c.climbs) {
        // Unhindered, 4 units from x = -5 end at -1; a blocked controller stops with its surface
        // one skin width before the face at -3.
        EXPECT_NEAR(Pos().x, -1.0f, 0.1f);
        EXPECT_NEAR(Pos().y, c.height + 0.02f, 0.02f);
        EXPECT_TRUE(cc->IsGrounded());
    } else {
        EXPECT_NEAR(Pos().x, -3.0f - cc->radius - cc->skinWidth, 0.03f);
        EXPECT_NEAR(Pos().y, 0.02f, 0.015f);
        EXPECT_NE(flags & CharacterController::Sides, 0u);
    }
}

// The heights bracket the default step offset between 0.25 and 0.4. Case names become test names,
// which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Heights, CharacterLedges,
                         ::testing::Values(LedgeCase{"Step", 0.25f, true}, LedgeCase{"Wall", 1.0f, false},
                                           LedgeCase{"JustAboveStepOffset", 0.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtAnAngle) {
    Block("Wall", {-3, 0, -10}, {-2, 3, 10}, 0);
    Walk({3, 0, 3}, 60);
    EXPECT_NEAR(Pos().x, -3.0f - cc->radius - cc->skinWidth, 0.03f);
    EXPECT_GT(Pos().z, 2.5f) << "the blocked part of the move turns into motion along the wall";
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesAndNotSteepOnes) {
    for (float angle : {30.0f, 60.0f}) {
        GameObject* ramp = Object("Ramp", {5, 0, 0}, 13);
        ramp->transform().SetEulerAngles({0, 0, angle});
        ramp->AddComponent<BoxCollider>()->size = {6, 0.1f, 20};
        player->transform().SetPosition({3, 0.05f, 0});
        Fall(5);
        Walk({4, 0, 0}, 60); // the ramp leaves the floor near x 5
        // At 30° the player reaches x = 7, which is 2 past the foot of the ramp, and 2 * tan 30°
        // is about 1.15, well over 0.8. Comparing with slopeLimit takes the expected result from
        // the controller's own limit.
        if (angle < cc->slopeLimit)
            EXPECT_GT(Pos().y, 0.8f) << angle;
        else
            EXPECT_LT(Pos().y, 0.4f) << angle;
        w->DestroyImmediate(ramp);
    }
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndLayersItDoesNotCollideWith) {
    physics.SetLayerCollision(8, 10, false);
    Block("Apart", {-4, 0, -1}, {-3.5f, 2, 1}, 10);
    Block("Zone", {-2, 0, -1}, {-1.5f, 2, 1}, 14)->isTrigger = true;
    Walk({3, 0, 0}, 60);
    // The walk is 3 units from x = -5, straight through the block on layer 10; a solid hit on
    // either box would leave the player short of -2.
    EXPECT_NEAR(Pos().x, -2.0f, 0.05f);
    EXPECT_EQ(flags & CharacterController::Sides, 0u);
}

TEST_F(CharacterControllerTest, EntersTriggerVolumesItWalksInto) {
    GameObject* zone = Recorded("Zone", {-3, 1, 0}, 14);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    player->AddComponent<TriggerRecorder>(&log);
    Walk({3, 0, 0}, 40);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Player enter Zone");
    EXPECT_EQ(log[1], "Zone enter Player");
}

TEST_F(CharacterControllerTest, TheTransformIsTheTruth) {
    player->transform().SetPosition({10, 3, 2});
    Fall(90);
    EXPECT_NEAR(Pos().x, 10.0f, 1e-4f);
    EXPECT_NEAR(Pos().z, 2.0f, 1e-4f);
    EXPECT_NEAR(Pos().y, 0.02f, 0.015f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    cc->SetEnabled(false);
    glm::vec3 before = Pos();
    EXPECT_EQ(cc->Move({1, 0, 0}), CharacterController::None);
    EXPECT_EQ(Pos(), before);
    EXPECT_FALSE(cc->IsGrounded());
    cc->SetEnabled(true);
    Walk({6, 0, 0}, 10);
    EXPECT_NEAR(Pos().x, -4.0f, 0.05f);
}

namespace {

enum class PlaneKind { FlatBox, Quad };
// Also supplies the test names through PrintToString below, so the text must stay within letters,
// digits and underscores.
void PrintTo(PlaneKind k, std::ostream* os) {
    *os << (k == PlaneKind::FlatBox ? "FlatBox" : "Quad");
}

class SeaPlanes : public PhysicsFixture, public ::testing::WithParamInterface<PlaneKind> {};

} // namespace

TEST_P(SeaPlanes, FallingAt50StopsOnTheThinSeaAndKeepsResting) {
    GameObject* sea = Object("Sea", {0, 0, 0}, 11);
    if (GetParam() == PlaneKind::FlatBox)
        sea->AddComponent<BoxCollider>()->size = {40, 0, 40};
    else
        sea->AddComponent<MeshCollider>()->SetMesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
                                                   {0, 1, 2, 0, 2, 3});
    GameObject* diver = Object("Diver", {0.3f, 30, 0.7f}, 8);
    auto* cc = diver->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    w.Step();
    for (int i = 0; i < 60; ++i) {
        // 50 / 60 is about 0.83 units a frame against a plane with no thickness, so testing only
        // the end position would jump past it. The 30 units take 36 frames, and the remaining 24
        // test resting.
        cc->Move({0.02f, -50.0f * kDt, 0});
        w.Step();
    }
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_GE(diver->transform().Position().y, 0.0f);
    EXPECT_LT(diver->transform().Position().y, 0.1f);

    // Gravity that is never reset, as at sea: ten seconds reach about 100 u/s.
    float fall = 0.0f;
    for (int i = 0; i < 600; ++i) {
        fall -= 9.81f * kDt;
        cc->Move({0, fall * kDt, 0});
        w.Step();
        // The last frames ask for about 1.6 units down each; a fatal assertion stops at the first
        // bad frame instead of reporting hundreds.
        ASSERT_GE(diver->transform().Position().y, 0.0f) << "frame " << i;
        ASSERT_LT(diver->transform().Position().y, 0.1f) << "frame " << i;
        ASSERT_TRUE(cc->IsGrounded()) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeaPlanes, ::testing::Values(PlaneKind::FlatBox, PlaneKind::Quad),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });
