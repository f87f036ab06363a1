/*
 * Builds a small harbour by hand and sails a boat through it frame by frame. Taking the boat at
 * the GetShipPoint hands control and the bag from the diver to the ship, stick input then reaches
 * the ship's mover through the static ControlPositionJoyStick, and the berth's trigger ends the
 * trip and gives both back. A trip has to leave the berth before it can end there, so the docking
 * tests steer out first. The parameterized classes derive from the same fixture to reuse that
 * harbour.
 */
#include "src/transport/Ship.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "src/data/DataIdentifier.h"
#include "src/data/MarinerData.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/player/catch/FishCatcher.h"
#include "src/transport/BoatEngine.h"
#include "src/transport/GetShipPoint.h"
#include "src/transport/ShipDockPoint.h"
#include "src/transport/ShipMover.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Shared by the boats and the berth.
constexpr int kShipLayer = 18;

/// A berth at the origin (a trigger 4 across and 5 along z), the boat lying in it, and a diver
/// ashore with a bag of 5 and its own catch volume, as the map builds them.
class Sailing : public ::testing::Test {
protected:
    // The order follows the references: the berth needs the ship, and the point needs both. The
    // closing step gives the components a frame before a test body begins.
    Sailing() {
        player = MakePlayer();
        bag = std::make_shared<BagData>();
        bag->SetCapacity(5);
        player->SetMainBag(bag);
        ship = MakeShip("Ship", {0, 0, 0});
        dock = MakeDock(ship);
        point = MakePoint(ship, dock);
        w.Step();
    }

    // The object stays inactive while it is put together, so its components wake with their
    // children and references in place. It also fills the model and playerCatcher fields as a side
    // effect.
    Player* MakePlayer() {
        engine::GameObject* root = w->CreateObject("Player");
        root->SetActive(false);
        root->SetTag("Player");
        // The berth reaches 2.5 along z from the origin, so the diver starts well outside it.
        root->transform().SetPosition({0, 0, -10});
        auto* p = root->AddComponent<Player>();
        model = w->CreateObject("Model", root);
        p->character.Reset(model);
        engine::GameObject* c = w->CreateObject("Catcher", root);
        c->AddComponent<engine::SphereCollider>()->isTrigger = true;
        playerCatcher = c->AddComponent<FishCatcher>();
        root->SetActive(true);
        return p;
    }

    // Can be called more than once, since it returns the ship without touching the fixture's
    // fields. As with the player, the root is switched on last.
    Ship* MakeShip(const std::string& name, const glm::vec3& at) {
        engine::GameObject* root = w->CreateObject(name);
        root->SetActive(false);
        root->SetLayer(kShipLayer);
        root->transform().SetPosition(at);
        auto* cc = root->AddComponent<engine::CharacterController>();
        // The height is twice the radius, so the capsule is in effect a sphere, reaching from 0.5
        // below the root to 1.3 above it.
        cc->center = {0, 0.4f, 0};
        cc->radius = 0.9f;
        cc->height = 1.8f;
        // The motor and the skipper hang below the hull, so both tilt with it when the mover rolls
        // the boat. The mover is not given the motor here; it finds it among its children.
        engine::GameObject* graphic = w->CreateObject("Graphic", root);
        engine::GameObject* hull = w->CreateObject("Hull", graphic);
        w->CreateObject("Motor", hull)->AddComponent<BoatEngine>();
        auto* mover = root->AddComponent<ShipMover>();
        mover->graphic.Reset(graphic);
        mover->boat.Reset(hull);
        mover->baseMovementSpeed = 7.0f;
        mover->rotationSpeed = 3.0f;
        mover->speedUpdateStrength = 2.0f;
        auto* s = root->AddComponent<Ship>();
        s->playerModel.Reset(w->CreateObject("Skipper", hull));
        engine::GameObject* c = w->CreateObject("Catcher", root);
        // The ship has a catcher of its own, apart from the diver's, so tests can tell which of
        // the two is working.
        c->AddComponent<engine::SphereCollider>()->isTrigger = true;
        c->AddComponent<FishCatcher>();
        root->SetActive(true);
        return s;
    }

    ShipDockPoint* MakeDock(Ship* s) {
        engine::GameObject* g = w->CreateObject("Berth");
        g->SetActive(false);
        g->SetLayer(kShipLayer);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Centred on the origin, the trigger spans -2 to 2 in x and -2.5 to 2.5 in z.
        box->size = {4, 2, 5};
        auto* d = g->AddComponent<ShipDockPoint>();
        // The berth serves this one ship; a different one sailing through must leave it unmoved.
        d->mainShip.Reset(s);
        g->SetActive(true);
        return d;
    }

    GetShipPoint* MakePoint(Ship* s, ShipDockPoint* d) {
        engine::GameObject* g = w->CreateObject("Ship Point");
        g->SetActive(false);
        // Set while the object is still inactive, so the identifier is there when the point wakes.
        g->AddComponent<DataIdentifier>()->UniqueID = "0123456789abcdef0123456789abcdef";
        auto* p = g->AddComponent<GetShipPoint>();
        p->defaultUnlocked = true;
        p->ship.Reset(s);
        p->dockPoint.Reset(d);
        g->SetActive(true);
        return p;
    }

    /// Holds the stick for `seconds`, as the joystick sends it every frame.
    void Steer(glm::vec2 input, float seconds) {
        // The frame count is cut to a whole number, so a duration shorter than one frame sends
        // nothing.
        for (int i = 0; i < int(seconds / w.FrameDelta()); ++i) {
            ControlPositionJoyStick::OnChangeMoveInput(input);
            w.Step();
        }
    }

    /// Out of the berth northwards, then back, steering for the berth, until it takes the boat.
    void SailOutAndBack() {
        // Three seconds ahead have to carry the boat out of the trigger, because the berth does
        // not take back a boat that has not left.
        Steer({0, 1}, 3.0f);
        ASSERT_FALSE(dock->IsShipInside()) << "the boat left the berth";
        // Aims anew each frame, so the course corrects itself as the boat turns. The limit of 600
        // steps turns a boat that misses the berth into a failure instead of an endless loop.
        for (int i = 0; i < 600 && ship->IsSailing(); ++i) {
            // World x and z become stick x and y. From (0, 0, 12) the offset is (0, -12), which
            // normalizes to a full push of (0, -1).
            const glm::vec3 to = dock->transform().Position() - ship->transform().Position();
            ControlPositionJoyStick::OnChangeMoveInput(glm::normalize(glm::vec2(to.x, to.z)));
            w.Step();
        }
        ASSERT_FALSE(ship->IsSailing()) << "the boat came back into its berth";
    }

    // Makes a new record on each call with nothing but its ID filled in, which is enough for
    // counting places in the bag.
    std::shared_ptr<MarinerData> Kind() {
        auto d = std::make_shared<MarinerData>();
        d->ID = "clownfish";
        return d;
    }

    engine::test::TestWorld w;
    Player* player = nullptr;
    engine::GameObject* model = nullptr;
    FishCatcher* playerCatcher = nullptr;
    // The same bag is held by the fixture, the player and, after boarding, the ship, so its
    // capacity and count can be read here at any moment.
    std::shared_ptr<BagData> bag;
    Ship* ship = nullptr;
    ShipDockPoint* dock = nullptr;
    GetShipPoint* point = nullptr;
};

TEST_F(Sailing, BoardingTheShipGivesTheBagThreeMorePlacesUntilItDocks) {
    ASSERT_FALSE(ship->IsSailing());
    EXPECT_FALSE(ship->Catcher()->IsActiving()) << "a berthed boat catches nothing";
    EXPECT_TRUE(point->CanOffer());

    // Called directly instead of walking the diver to the point, which keeps the test independent
    // of movement ashore.
    point->GetBonus(*player);
    EXPECT_TRUE(ship->IsSailing());
    EXPECT_FALSE(player->IsActiving());
    EXPECT_FALSE(model->ActiveSelf()) << "the diver figure is hidden ashore";
    EXPECT_TRUE(ship->playerModel->ActiveSelf()) << "and shown in the boat";
    EXPECT_EQ(bag->Capacity(), 8);
    EXPECT_EQ(ship->MainBagData(), bag) << "the boat fills the diver's own bag";
    EXPECT_TRUE(ship->Catcher()->IsActiving());
    EXPECT_FALSE(playerCatcher->IsActiving()) << "the diver waiting ashore must not catch into the shared bag";
    EXPECT_FALSE(point->CanOffer()) << "no second boat while this one is out";

    bag->Get(Kind(), 7); // caught at sea, more than the diver's own 5
    // Seven items fit the 8 places of the trip but not the 5 that remain after docking, so this
    // return produces the over-full bag checked next.
    SailOutAndBack();
    EXPECT_TRUE(player->IsActiving());
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(bag->Capacity(), 5);
    EXPECT_EQ(bag->GetCount(), 7) << "docking drops nothing: the bag stays over-full";
    EXPECT_FALSE(playerCatcher->IsActiving()) << "an over-full bag keeps the diver from catching";
    EXPECT_FALSE(ship->Catcher()->IsActiving());

    // Control is handed back as soon as the boat docks, while the slide to the centre of the berth
    // takes kDockTime; the extra tenth lets it finish.
    w.StepSeconds(Ship::kDockTime + 0.1);
    EXPECT_NEAR(ship->transform().Position().x, dock->transform().Position().x, 1e-3f);
    EXPECT_NEAR(ship->transform().Position().z, dock->transform().Position().z, 1e-3f) << "slid into the berth";
    EXPECT_TRUE(point->CanOffer()) << "the boat can be taken again";

    // Starting from 5, the capacity must reach 8 again; a bonus left over from the first trip
    // would make it 11.
    point->GetBonus(*player);
    EXPECT_EQ(bag->Capacity(), 8) << "a second trip raises the same 3 once more, not on top of the first";
}

// The two flags say on which side of the boarding the boat is switched off and on again.
struct BerthCase {
    const char* name;
    bool toggleBeforeTaking;
    bool toggleAfterTaking;
};

class TakenInTheBerth : public Sailing, public ::testing::WithParamInterface<BerthCase> {};

TEST_P(TakenInTheBerth, DoesNotDockAgainUntilItHasLeft) {
    const BerthCase& c = GetParam();
    // A full step in each state lets physics notice the boat vanish from the trigger and appear in
    // it again, although it has not sailed anywhere. That new contact must not pass for a return.
    auto toggle = [&] {
        ship->gameObject().SetActive(false);
        w.Step();
        ship->gameObject().SetActive(true);
        w.Step();
    };
    w.Step(5);
    // Makes sure the berth has registered the boat, since the case is about a boat taken from
    // inside the trigger.
    ASSERT_TRUE(dock->IsShipInside());
    if (c.toggleBeforeTaking) toggle();
    point->GetBonus(*player);
    if (c.toggleAfterTaking) toggle();
    // No stick input is sent, so the boat stays in the berth for 30 frames, each a chance to dock
    // wrongly.
    w.Step(30);
    EXPECT_TRUE(ship->IsSailing()) << "still in the berth it was taken from";
    EXPECT_EQ(bag->Capacity(), 8);
    // Ignoring the first contact must not block docking for good, so a real departure and return
    // has to end the trip.
    SailOutAndBack();
    EXPECT_EQ(bag->Capacity(), 5);
}

INSTANTIATE_TEST_SUITE_P(Sailing, TakenInTheBerth,
                         ::testing::Values(BerthCase{"Plain", false, false},
                                           BerthCase{"SwitchedOffAndOnWhileBerthed", true, false},
                                           BerthCase{"SwitchedOffAndOnOnceTaken", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a radius of 0.9, the second boat at x 1.9 covers 1.0 to 2.8. That clears the berthed boat,
// which ends at 0.9, and still overlaps the berth, which reaches 2.
TEST_F(Sailing, AnotherSailingShipIsIgnoredByTheBerth) {
    // Beside the berthed boat, clear of its hull, still inside the berth's width.
    Ship* other = MakeShip("Other Ship", {1.9f, 0, 12});
    w.Step();
    // Set sailing directly and not through the point, so the diver stays active and the berthed
    // boat stays put.
    other->Active(true, false);
    other->SetMainBag(bag);
    for (int i = 0; i < 240; ++i) {
        ControlPositionJoyStick::OnChangeMoveInput({0, -1});
        w.Step();
    }
    // Proves the boat got as far as the trigger, whose edge is at z 2.5; one that stopped short
    // would pass the next check for no reason.
    EXPECT_LT(other->transform().Position().z, 2.0f) << "it sailed into the berth";
    EXPECT_TRUE(other->IsSailing());
    EXPECT_TRUE(player->IsActiving()) << "the diver was never handed back anything";
}

struct SteerCase {
    const char* name;
    glm::vec2 input;
    bool turns;       // the heading target changes
    bool movesAtOnce; // the first frame already moves the boat
};

class Steering : public Sailing, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, FollowsTheStickOnlyPastItsDeadZoneAndStallsFacingAway) {
    const SteerCase& c = GetParam();
    point->GetBonus(*player);
    ShipMover* m = ship->mover.Get();
    const glm::quat before = m->targetRotation;
    const glm::vec3 at = ship->transform().Position();
    // Set by hand because a boat just taken has yet to gather speed, and the first frame could not
    // tell a stalled boat from one still accelerating.
    m->movementSpeed = 1.0f; // already at full throttle
    ControlPositionJoyStick::OnChangeMoveInput(c.input);
    // Read before any step, so the mover must take the input in at once. The small case (0.005,
    // 0.008) has a length of about 0.0094.
    EXPECT_NEAR(m->movementSpeedInput, glm::length(c.input), 1e-6f);
    // The angle between two rotations can come out the long way round, so 350 degrees has to count
    // as 10. Taking the smaller of the angle and its complement to 360 does that.
    const float turned = glm::degrees(glm::angle(glm::normalize(glm::inverse(before) * m->targetRotation)));
    EXPECT_EQ(std::min(turned, 360.0f - turned) > 1.0f, c.turns) << turned;
    if (!c.turns) {
        EXPECT_EQ(m->outerForce, 0.0f) << "no roll push without a turn";
    }
    w.Step();
    // Input below the dead zone still expects movement: the boat keeps the speed it was given
    // instead of braking.
    const float moved = glm::length(ship->transform().Position() - at);
    if (c.movesAtOnce)
        EXPECT_GT(moved, 0.03f);
    else
        EXPECT_LT(moved, 0.02f);
}

// Straight behind is a turn of 180 degrees, so the target heading changes at once while the boat
// holds still.
INSTANTIATE_TEST_SUITE_P(Sailing, Steering,
                         ::testing::Values(
                             // The berthed boat faces +z and keeps that heading when taken.
                             SteerCase{"BelowTheDeadZone", {0.005f, 0.008f}, false, true},
                             SteerCase{"AheadKeepsGoing", {0.0f, 1.0f}, false, true},
                             SteerCase{"RightTurnsWhileMoving", {1.0f, 0.0f}, true, true},
                             SteerCase{"ExactlyBehindStandsStill", {0.0f, -1.0f}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sailing, TurningLeansTheHullWhichRightsItselfAndTheMotorSwingsBackToRest) {
    point->GetBonus(*player);
    ShipMover* m = ship->mover.Get();
    BoatEngine* motor = m->engine.Get();
    ASSERT_NE(motor, nullptr) << "found among the children";
    Steer({1, 0}, 0.3f); // a hard turn to the right
    EXPECT_LT(m->outerForce, 0.0f) << "a right turn pushes the roll one way";
    // Euler angles may be reported a full turn apart. A hull at 357 and a roll of -3 differ by
    // 360, which the remainder brings to 0.
    EXPECT_NEAR(std::remainder(m->boat->transform().LocalEulerAngles().z - m->zAngle, 360.0f), 0.0f, 1e-3f)
        << "the hull shows the roll";
    EXPECT_LT(motor->targetYAngle, motor->balanceAngle - 5.0f) << "the motor is pushed aside";
    // The largest lean in the first seconds, against the largest in seconds 15 to 20.
    auto largestLean = [&](float seconds) {
        float most = 0.0f;
        for (int i = 0; i < int(seconds / w.FrameDelta()); ++i) {
            // Releases the stick and advances in slices of one frame, so the roll is sampled on
            // the way and a peak between two swings is not missed.
            Steer({0, 0}, w.FrameDelta());
            most = std::max(most, std::abs(m->zAngle));
        }
        return most;
    };
    const float early = largestLean(5.0f);
    // Its result is dropped on purpose: the call just lets seconds 5 to 15 go by.
    largestLean(10.0f);
    const float late = largestLean(5.0f);
    // A hull that did not lean would leave nothing to die down, so this stops the test with the
    // clearer reason.
    ASSERT_GT(early, 0.0f);
    EXPECT_LT(late, early * 0.1f) << "the roll dies down instead of rocking on";
    EXPECT_NEAR(motor->yAngle, motor->balanceAngle, 0.1f) << "no turning: the motor rests at its balance angle";
}

} // namespace
