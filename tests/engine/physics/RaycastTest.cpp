/*
 * Casts single rays at a small fixed scene and checks which collider comes back, how far away, and
 * with what point and normal. The fixture stacks a player, a trigger, a sea plane and a ground on
 * one vertical line, so a ray from y 10 meets them in a known order. A table of cases varies only
 * the layer mask and the ray's length. The remaining tests change the scene first and pin down
 * when a query sees the change: after a step, after SyncTransforms(), or, for a layer, at once.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr std::uint32_t kGround = 1u << 13;
constexpr std::uint32_t kSea = 1u << 11;

// A probe straight down through: a player capsule (layer 8) at y 4, a ground-layer trigger at
// y 3, the sea plane (layer 11) at y 1 and the ground (layer 13) with its top at y 0.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        ground = Block("Ground", {-10, -1, -10}, {10, 0, 10}, 13);
        // The box has no height, yet a ray must still hit it, at 10 - 1 = 9 from the probe's
        // start.
        sea = Block("Sea", {-10, 1, -10}, {10, 1, 10}, 11);
        auto* zone = Block("Zone", {-1, 2.5f, -1}, {1, 3.5f, 1}, 13);
        zone->isTrigger = true;
        player = Object("Player", {0, 4, 0}, 8)->AddComponent<CapsuleCollider>();
        w.Step();
    }
    BoxCollider* ground = nullptr;
    BoxCollider* sea = nullptr;
    CapsuleCollider* player = nullptr;
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    float maxDistance;
    const char* hit; // null: no hit
    float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastMasks : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

} // namespace

TEST_P(RaycastMasks, ClosestSolidHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = physics.Raycast({0, 10, 0}, {0, -1, 0}, c.maxDistance, c.mask, hit);
    ASSERT_EQ(got, c.hit != nullptr);
    // A miss has no collider to look at, so the checks below run only after a hit.
    if (!got) return;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

// Distances count down from y 10: ground 10, sea 9, and 5 for the player, whose capsule reaches up
// to y 5. TooShort ends at y 0.5, just above the ground.
INSTANTIATE_TEST_SUITE_P(
    Probe, RaycastMasks,
    ::testing::Values(RayCase{"Ground", kGround, 20, "Ground", 10}, RayCase{"Sea", kSea, 20, "Sea", 9},
                      RayCase{"NearestOfTwoLayers", kGround | kSea, 20, "Sea", 9},
                      RayCase{"EverythingHitsThePlayerFirst", kAllLayers, 20, "Player", 5},
                      RayCase{"TooShort", kGround, 9.5f, nullptr, 0}, RayCase{"NoLayer", 1u << 14, 20, nullptr, 0},
                      RayCase{"InfiniteDistance", kGround, std::numeric_limits<float>::infinity(), "Ground", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, AllHitsNearestFirstWithoutTriggers) {
    // The direction has length 2, so this also covers one that is not normalised. The zone at y 3
    // lies between player and sea and must be absent.
    auto hits = physics.RaycastAll({0, 10, 0}, {0, -2, 0}, 20, kAllLayers);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.collider->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Player", "Sea", "Ground"}));
}

TEST_F(RaycastTest, SeesMovesLayersAndDisabledCollidersAfterAStep) {
    RaycastHit hit;
    // The box is 1 high around its position, so its top moves to y -2 and the distance becomes 10
    // + 2 = 12.
    ground->transform().SetPosition({0, -2.5f, 0});
    sea->SetEnabled(false);
    w.Step();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kGround | kSea, hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);

    // No step follows: the new layer must count in the very next query.
    ground->gameObject().SetLayer(11);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kGround, hit));
}

TEST_F(RaycastTest, SyncTransformsShowsAMoveWithinTheFrame) {
    RaycastHit hit;
    ground->transform().SetPosition({0, -3.5f, 0});
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, kGround, hit));
    EXPECT_NEAR(hit.distance, 13.0f, 1e-3f);
}

TEST_F(RaycastTest, HitsMeshesFromEitherSideAndZeroDirectionsMiss) {
    // At x 30 the quad is clear of the ground, which ends at x 10. The rays pass through its
    // middle, on the edge its two triangles share.
    auto* quad = Object("Quad", {30, 0, 0}, 13)->AddComponent<MeshCollider>();
    quad->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
    w.Step();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({30, 5, 0}, {0, -1, 0}, 10, kGround, hit));
    EXPECT_EQ(hit.collider, quad);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    ASSERT_TRUE(physics.Raycast({30, -5, 0}, {0, 1, 0}, 10, kGround, hit));
    EXPECT_EQ(hit.collider, quad);
    EXPECT_FALSE(physics.Raycast({30, 5, 0}, {0, 0, 0}, 10, kGround, hit));
}
