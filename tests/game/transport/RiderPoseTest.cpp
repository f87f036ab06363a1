/*
 * Loads the shipped map, seats the diver on each vehicle of a table and measures in world space
 * whether his drawn body fits it. A test moves the player object to the right element, hands a
 * record to PlayerVehicleManager and then steps the world, because the swap of vehicle and the
 * pose take frames to settle. ExpectSeated then compares mesh vertices and marker objects of the
 * settled scene. The first suite repeats that check at rest, moving and catching; the second
 * follows the model's local position through a deep dive.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "src/data/DataManager.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/transport/PlayerVehicleManager.h"
#include "src/transport/Vehicle.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedMap.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The type has to fit the record, since it decides both where the diver is placed and which slot
// SetVehicle fills. The vehicle ID doubles as the test name suffix, so it may hold just letters,
// digits and underscores and must be unique within a list.
struct RideCase {
    const char* vehicle;
    VehicleType type;
};

/// The first map behind a loaded saved-state manager, its diver riding one vehicle of the table
/// where that vehicle goes: on the beach or out at sea.
class RiderPose : public testing::TestWithParam<RideCase> {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }
    // A fatal failure inside a helper returns from the helper alone, so the wrapper is what stops
    // the setup before it uses an unloaded world.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(game::test::LoadBehindData(w, data));
        player = Find("Island/Player").GetComponent<Player>();
        vehicles = Find("Island/Player").GetComponent<PlayerVehicleManager>();
        ASSERT_TRUE(player && vehicles);
        water = Find("Sea/Water Surface").transform().Position().y;
    }
    // Throws instead of returning null, so callers can chain on the result; GoogleTest reports the
    // exception as a failure of the running test.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* g = w->Find(path);
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }

    // Keeps the name of the object a vertex came from, so that a failure can say which body part
    // is misplaced.
    struct Point {
        glm::vec3 at;
        std::string part;
    };
    /// Every vertex of the diver's drawn parts, in world space.
    std::vector<Point> DiverPoints() {
        std::vector<Point> out;
        // Walks the hierarchy with an explicit stack, starting at the body.
        std::vector<engine::GameObject*> open{&Find("Island/Player/Model/Body")};
        while (!open.empty()) {
            engine::GameObject* g = open.back();
            open.pop_back();
            // Skipped before its children are pushed, so a hidden object takes its whole subtree
            // out of the measurement.
            if (!g->ActiveInHierarchy()) continue;
            // Children are queued before the mesh check, because an object that draws nothing
            // itself can still carry drawn parts.
            for (const auto& c : g->Children())
                open.push_back(c.get());
            const auto* r = g->GetComponent<engine::MeshRenderer>();
            if (!r || !r->GetMesh()) continue;
            const glm::mat4 m = g->transform().LocalToWorldMatrix();
            for (const auto& v : r->GetMesh()->vertices)
                out.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), g->Name()});
        }
        return out;
    }

    /// Checks the settled pose against what the vehicle offers: at sea nothing of the diver under
    /// the water, hips on the seat, hands on the grips, nothing inside the hull.
    void ExpectSeated(const std::string& when) {
        SCOPED_TRACE(when);
        // Offenders are gathered into one string, so a single failure lists them all. A vertex
        // 0.03 below the surface appears as its part name followed by about -0.03.
        if (GetParam().type == VehicleType::Water) {
            std::string under;
            for (const Point& p : DiverPoints())
                if (p.at.y < water) under += " " + p.part + "@" + std::to_string(p.at.y - water);
            EXPECT_EQ(under, "") << "under the water (depth)";
        }
        Vehicle* v = vehicles->CurrentVehicle();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->gameObject().ActiveInHierarchy());
        engine::GameObject* seat = v->gameObject().FindChild("Seat");
        engine::GameObject* hull = v->gameObject().FindChild("Hull");
        ASSERT_TRUE(seat && hull) << "a ridden vehicle has a seat and a hull";
        const glm::vec3 hips = Find("Island/Player/Model/Body").transform().Position();
        EXPECT_LT(glm::distance(hips, seat->transform().Position()), 0.06f) << "hips off the seat";
        for (const char* side : {"Left", "Right"}) {
            engine::GameObject& arm = Find(std::string("Island/Player/Model/Body/") + side + "Arm");
            // The hand is taken as the point 0.45 down the arm's own axis, so it follows the arm's
            // rotation and scale.
            const glm::vec3 hand = arm.transform().TransformPoint({0, -0.45f, 0});
            const glm::vec3 grip =
                v->gameObject().FindChild(side[0] == 'L' ? "Grip L" : "Grip R")->transform().Position();
            EXPECT_LT(glm::distance(hand, grip), 0.08f) << side << " hand off its grip";
        }
        // The bounds are in the mesh's own space. Vertices are therefore brought into hull space
        // below, which keeps the box test exact for a turned or tilted hull.
        const engine::Bounds box = hull->GetComponent<engine::MeshRenderer>()->GetMesh()->bounds;
        constexpr float kTouch = 0.02f; // feet may rest on the deck
        std::string inside;
        for (const Point& p : DiverPoints()) {
            const glm::vec3 q = hull->transform().InverseTransformPoint(p.at);
            // A vertex counts as inside when it is deeper than the margin on all three axes. With
            // a top at 0.5, a foot at 0.49 still rests on the deck, while one at 0.45 is reported
            // as -0.05.
            if (glm::all(glm::greaterThan(q, box.min + kTouch)) && glm::all(glm::lessThan(q, box.max - kTouch)))
                inside += " " + p.part + "@" + std::to_string(q.y - box.max.y);
        }
        EXPECT_EQ(inside, "") << "inside the hull (height under its top)";
    }

    engine::test::TestWorld w;
    DataManager* data = nullptr;
    Player* player = nullptr;
    PlayerVehicleManager* vehicles = nullptr;
    float water = 0.0f;
};

TEST_P(RiderPose, SitsOnTheSeatHoldsTheGripsAndStaysOutOfTheHull) {
    const RideCase& c = GetParam();
    engine::GameObject& root = Find("Island/Player");
    // Takes x and z from a swim area and sets its own height. A ground case leaves the diver where
    // the map put him.
    if (c.type == VehicleType::Water) {
        const glm::vec3 sea = Find("Sea/Swim Areas/Swim Area Clownfish").transform().Position();
        root.transform().SetPosition({sea.x, -0.5f, sea.z});
    }
    // A vehicle meant for the other element waits until the diver gets there, so the time stepped
    // here has to cover noticing the sea as well as settling the pose.
    vehicles->SetVehicle(c.type, data->AllVehicleDatas()->GetData(c.vehicle));
    w.StepSeconds(1.5);
    // These two guards make sure the wanted vehicle is ridden; otherwise the pose would be
    // measured on whatever the diver had before.
    ASSERT_EQ(root.GetComponent<EnvirontmentChecker>()->IsOnSea, c.type == VehicleType::Water);
    ASSERT_EQ(vehicles->CurrentVehicle()->data->ID, c.vehicle);
    ExpectSeated("standing still");
    // The stick is sent before every step and released after the measurement, so the pose is
    // checked while the diver is still being driven.
    for (int i = 0; i < 40; ++i) {
        ControlPositionJoyStick::OnChangeMoveInput({0.0f, 1.0f});
        w.Step();
    }
    ExpectSeated("moving");
    ControlPositionJoyStick::OnChangeMoveInput({0.0f, 0.0f});
    if (c.type != VehicleType::Water) return;
    // A catch under way, as the diver reports it to his animator each frame.
    player->SetEnabled(false);
    auto* animator = Find("Island/Player/Model").GetComponent<engine::Animator>();
    // With the Player component disabled above, its own per-frame report cannot overwrite this
    // flag.
    animator->SetBool("IsCatching", true);
    w.StepSeconds(0.5);
    // Compares just the end of the state name, which leaves room for differently named catch
    // states.
    EXPECT_TRUE(animator->GetCurrentStateName().ends_with("Catch")) << animator->GetCurrentStateName();
    ExpectSeated("catching");
}

INSTANTIATE_TEST_SUITE_P(ShippedVehicles, RiderPose,
                         testing::Values(RideCase{"scooter", VehicleType::Ground},
                                         RideCase{"beach_buggy", VehicleType::Ground},
                                         RideCase{"jetski", VehicleType::Water},
                                         RideCase{"speedboat", VehicleType::Water},
                                         RideCase{"sea_scooter", VehicleType::Water}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

using RiderPoseAtSea = RiderPose;

// The deep dive plays its own pose from the diver's own height, then puts him back on the seat.
TEST_P(RiderPoseAtSea, ADeepDiveLeavesTheSeatAndComesBackToIt) {
    engine::GameObject& root = Find("Island/Player");
    const glm::vec3 sea = Find("Sea/Swim Areas/Swim Area Clownfish").transform().Position();
    root.transform().SetPosition({sea.x, -0.5f, sea.z});
    vehicles->SetVehicle(VehicleType::Water, data->AllVehicleDatas()->GetData(GetParam().vehicle));
    w.StepSeconds(1.5);
    engine::Transform& model = Find("Island/Player/Model").transform();
    auto* animator = model.gameObject().GetComponent<engine::Animator>();
    // Stored relative to the player object, so drifting on the water does not disturb the later
    // comparisons.
    const glm::vec3 riding = model.LocalPosition();
    // Without a real lift, the checks for leaving the seat and for returning to it would both pass
    // on a model that had not moved.
    ASSERT_GT(riding.y, 0.1f) << "lifted onto the seat";

    player->AnimationController()->DeepDive();
    w.StepSeconds(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(), "DeepDive");
    EXPECT_LT(glm::length(model.LocalPosition()), 0.01f) << "the dive starts from the water, not the seat";
    // Brings the total to 2.5 seconds since the dive began, by which time the riding state must be
    // back.
    w.StepSeconds(2.0);
    EXPECT_TRUE(player->AnimationController()->IsRiding()) << animator->GetCurrentStateName();
    EXPECT_LT(glm::distance(model.LocalPosition(), riding), 0.01f) << "back on the seat";
}

// Lists water vehicles alone, because the test puts the diver at sea whatever the parameter says.
INSTANTIATE_TEST_SUITE_P(ShippedVehicles, RiderPoseAtSea,
                         testing::Values(RideCase{"jetski", VehicleType::Water},
                                         RideCase{"speedboat", VehicleType::Water},
                                         RideCase{"sea_scooter", VehicleType::Water}),
                         [](const auto& info) { return std::string(info.param.vehicle); });

} // namespace
