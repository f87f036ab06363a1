/*
 * Checks which vehicle the diver rides as he changes element, default, loan or activity, and what
 * the random vehicle points offer him. The fixture loads the shipped table into a bare world of
 * two blocks, and each test then calls MakePlayer itself, which lets one test build the diver
 * twice. Walk drives him across the shore through the static joystick event, and RiddenID reads
 * the outcome from PlayerVehicleManager. The points share the same DataManager, so a change of
 * default reaches both the ride and the offers.
 */
#include "src/transport/Vehicle.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/catch/FishCatcher.h"
#include "src/player/dive/DeepDive.h"
#include "src/transport/GetRandomVehiclePoint.h"
#include "src/transport/PlayerVehicleManager.h"
#include "src/transport/WaterVehicle.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These index the collision matrix loaded from Physics/Layers, so they have to agree with that
// asset for the diver to meet the ground and the sea as in the game.
constexpr int kPlayerLayer = 8;
constexpr int kSeaLayer = 11;
constexpr int kGroundLayer = 13;

/// The shipped vehicle table and templates, a beach (x < 0, top at y 0) meeting the sea (x > 0,
/// surface at y -0.2, low enough to climb out), and a diver riding as the map sets it up.
class Riding : public ::testing::Test {
protected:
    // The content is chosen before anything reads an asset. The pool and the DataManager exist
    // before any diver, who needs a vehicle record and its model as soon as he starts.
    Riding() {
        game::test::UseShippedContent();
        std::string error;
        auto layers = engine::AssetStore::Instance().ReadJson("Physics/Layers", &error);
        EXPECT_TRUE(layers && physics.LoadMatrix(*layers, &error)) << error;
        w->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        data = w->CreateObject("DataManager")->AddComponent<DataManager>();
        // Loading is spread over frames. The limit of 60 steps makes a load that does not finish
        // show up as failing checks instead of a hang.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w.Step();
        Block("Beach", {-40, -1, -20}, {0, 0, 20}, kGroundLayer);
        Block("Sea", {0, -1.2f, -20}, {40, -0.2f, 20}, kSeaLayer);
    }

    // Turns two opposite corners into a centre and a size. The beach, from -1 to 0 in height and
    // 40 by 40 across, gets its centre at y -0.5 and the size (40, 1, 40).
    void Block(const std::string& name, const glm::vec3& min, const glm::vec3& max, int layer) {
        engine::GameObject* g = w->CreateObject(name);
        g->SetLayer(layer);
        g->transform().SetPosition((min + max) * 0.5f);
        g->AddComponent<engine::BoxCollider>()->size = max - min;
    }

    // Builds the diver inactive and switches him on once his components and references are
    // complete. A second call overwrites every pointer the first one set, so the earlier diver
    // should be destroyed before it.
    void MakePlayer(const glm::vec3& at) {
        root = w->CreateObject("Player");
        root->SetActive(false);
        root->SetTag("Player");
        root->SetLayer(kPlayerLayer);
        root->transform().SetPosition(at);
        auto* cc = root->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        cc->skinWidth = 0.02f;
        mover = root->AddComponent<PlayerMover>();
        engine::GameObject* probe = w->CreateObject("Probe", root);
        // The environment ray starts a little above the root, not right at the level of the
        // surface.
        probe->transform().SetLocalPosition({0, 0.3f, 0});
        checker = root->AddComponent<EnvirontmentChecker>();
        checker->raycastPoint.Reset(probe);
        engine::GameObject* model = w->CreateObject("Model", root);
        animator = model->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::Load("anim/Diver"));
        root->AddComponent<FishermanAnimator>()->animator.Reset(animator);
        player = root->AddComponent<Player>();
        dive = root->AddComponent<DeepDive>();
        catcher = w->CreateObject("Catcher", root)->AddComponent<FishCatcher>();
        vehicles = root->AddComponent<PlayerVehicleManager>();
        hips = w->CreateObject("Hips", root);
        // The order of the parents matters: the scooter is later expected directly under the root,
        // which comes first.
        vehicles->vehicleParents = {engine::Ref<engine::GameObject>(root), engine::Ref<engine::GameObject>(hips)};
        root->SetActive(true);
        // Gives the diver time to drop onto the beach and mount his default vehicle before the
        // test looks at him.
        w.Step(30);
    }

    /// Holds the stick until `done` or the time runs out; then lets the diver settle.
    template <class Done> bool Walk(glm::vec2 input, Done done) {
        // The condition is asked before each step, so the walk stops on the first frame that meets
        // it, and after 600 steps at the latest.
        for (int i = 0; i < 600 && !done(); ++i) {
            ControlPositionJoyStick::OnChangeMoveInput(input);
            w.Step();
        }
        // The mover keeps following the last input it was sent, so the stick has to be let go
        // explicitly.
        ControlPositionJoyStick::OnChangeMoveInput({0, 0});
        w.Step(20);
        // Asked again after settling: a condition that held for a moment and was lost again counts
        // as a failed walk.
        return done();
    }

    std::shared_ptr<VehicleData> Record(const std::string& id) { return data->AllVehicleDatas()->GetData(id); }
    // Gives a readable word when there is no vehicle or it has no record, so a comparison fails
    // with a clear message instead of following a null pointer.
    std::string RiddenID() const {
        const Vehicle* v = vehicles->CurrentVehicle();
        return v && v->data ? v->data->ID : std::string("nothing");
    }

    engine::test::TestWorld w;
    // Initialized from w, so w has to stay declared above it.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    DataManager* data = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* hips = nullptr;
    PlayerMover* mover = nullptr;
    EnvirontmentChecker* checker = nullptr;
    Player* player = nullptr;
    engine::Animator* animator = nullptr;
    DeepDive* dive = nullptr;
    FishCatcher* catcher = nullptr;
    PlayerVehicleManager* vehicles = nullptr;
};

TEST_F(Riding, TheVehicleSwapsOnEnteringTheSeaAndOnLeavingIt) {
    ASSERT_NE(data->AllVehicleDatas(), nullptr);
    // Starts 4 units inland of the shoreline at x 0, slightly above the sand.
    MakePlayer({-4, 0.1f, 0});
    EXPECT_EQ(RiddenID(), "scooter") << "a first start rides the factory ground default";
    ASSERT_TRUE(mover->currentVehicle.has_value()) << "the movement follows the vehicle";
    EXPECT_EQ(mover->currentVehicle->ID, "scooter");
    EXPECT_EQ(vehicles->CurrentVehicle()->transform().Parent(), &root->transform());

    ASSERT_TRUE(Walk({1, 0}, [&] { return checker->IsOnSea; })) << "walked into the sea";
    EXPECT_EQ(RiddenID(), "jetski");
    EXPECT_NE(dynamic_cast<WaterVehicle*>(vehicles->CurrentVehicle()), nullptr);
    EXPECT_EQ(mover->currentVehicle->ID, "jetski");
    EXPECT_FLOAT_EQ(catcher->reduceTimeCatch, Record("jetski")->ReduceTimeCatch);
    // Keeps the instance to show that asking for the type already ridden leaves it alone. It is
    // also used after the swap back, which works because a pooled vehicle is switched off, not
    // destroyed.
    Vehicle* water = vehicles->CurrentVehicle();
    vehicles->ChangeVehicle(VehicleType::Water);
    EXPECT_EQ(vehicles->CurrentVehicle(), water) << "entering the sea again does not make a new one";

    // The two flags are separate, so both are asked: touching ground while still in the sea is not
    // yet a climb out.
    ASSERT_TRUE(Walk({-1, 0}, [&] { return checker->IsOnGround && !checker->IsOnSea; })) << "climbed out";
    EXPECT_EQ(RiddenID(), "scooter");
    EXPECT_EQ(mover->currentVehicle->ID, "scooter");
    EXPECT_FALSE(water->gameObject().ActiveSelf()) << "the jet ski went back to its pool";
}

TEST_F(Riding, AVehicleOfTheOtherTypeWaitsForTheChangeOfElement) {
    MakePlayer({-4, 0.1f, 0});
    Vehicle* ground = vehicles->CurrentVehicle();
    std::vector<std::string> set;
    // The subscription lives as long as s does. Being declared after the list its callback writes
    // to, it is also dropped before that list.
    engine::Subscription s = vehicles->OnSetVehicle.Subscribe(
        [&](VehicleType t, const VehicleData& d) { set.push_back(ListVehicleData::TypeName(t) + (":" + d.ID)); });
    // The choice is announced at once although the ride itself has to wait, so a listener must not
    // take the event as proof that the diver has changed vehicle.
    vehicles->SetVehicle(VehicleType::Water, Record("speedboat"));
    EXPECT_EQ(set, std::vector<std::string>{"Water:speedboat"});
    EXPECT_EQ(vehicles->CurrentVehicle(), ground) << "nothing changes on land";
    ASSERT_TRUE(Walk({1, 0}, [&] { return checker->IsOnSea; }));
    EXPECT_EQ(RiddenID(), "speedboat");
}

TEST_F(Riding, DefaultVehiclesAreSavedPerTypeAndSurviveARestart) {
    MakePlayer({-4, 0.1f, 0});
    EXPECT_EQ(vehicles->GetDefaultVehicle(VehicleType::Ground)->ID, "scooter");
    EXPECT_EQ(vehicles->GetDefaultVehicle(VehicleType::Water)->ID, "jetski");

    // Set on the table and not on the vehicle manager, so the manager has to hear of the new
    // default and react.
    data->AllVehicleDatas()->SetDefaultVehicleID(VehicleType::Ground, *Record("beach_buggy"));
    // The preference key ends in the name of the type, which is how each type keeps a value of its
    // own.
    EXPECT_EQ(w.prefs().GetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground", ""), "beach_buggy");
    EXPECT_EQ(RiddenID(), "beach_buggy") << "a new default is ridden at once";

    // The step lets the destruction take effect before another player object is made. Just the
    // diver is rebuilt; the DataManager and the preferences stay in the world.
    w->Destroy(root);
    w.Step();
    MakePlayer({-4, 0.1f, 0});
    EXPECT_EQ(vehicles->GetDefaultVehicle(VehicleType::Ground)->ID, "beach_buggy");
    EXPECT_EQ(vehicles->GetDefaultVehicle(VehicleType::Water)->ID, "jetski") << "each type keeps its own";
    EXPECT_EQ(RiddenID(), "beach_buggy");
}

TEST_F(Riding, ALentVehicleGoesBackToTheDefaultNotToTheOneBefore) {
    MakePlayer({-4, 0.1f, 0});
    // Riding the buggy does not make it the default. The loan then starts from the buggy, so the
    // scooter at the end can have come from nowhere but the default.
    vehicles->SetVehicle(VehicleType::Ground, Record("beach_buggy"));
    vehicles->RideFor(VehicleType::Ground, Record("beach_buggy"), 2.0f);
    EXPECT_EQ(RiddenID(), "beach_buggy");
    // Slightly longer than the 2 seconds lent, so that the frame which ends the loan is included.
    w.StepSeconds(2.2);
    EXPECT_EQ(RiddenID(), "scooter");
}

TEST_F(Riding, TheVehicleGoesAndComesBackWithTheDiverFigure) {
    MakePlayer({-4, 0.1f, 0});
    Vehicle* v = vehicles->CurrentVehicle();
    ASSERT_NE(v, nullptr);
    // Hiding the diver switches the vehicle off but does not give it up, which is why the same
    // instance must be back afterwards.
    player->Active(false, false); // stepped into the boat
    EXPECT_FALSE(v->gameObject().ActiveSelf()) << "no empty scooter left standing ashore";
    player->Active(true, false);
    EXPECT_TRUE(v->gameObject().ActiveSelf());
    EXPECT_EQ(vehicles->CurrentVehicle(), v);
}

TEST_F(Riding, TheRiderPoseWaitsForTheEndOfADeepDive) {
    MakePlayer({-4, 0.1f, 0});
    // The parameter checks below need a loaded controller, so a missing asset stops the test here.
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->GetInteger("GroundVehicleID"), Record("scooter")->AnimationID);
    // The flag is set by hand, without playing a dive, to isolate the one thing tested: the
    // vehicle changes at once, while the animator's vehicle number is held back until
    // FinishDeepDive.
    player->isDeepDiving = true;
    vehicles->SetVehicle(VehicleType::Ground, Record("beach_buggy"));
    EXPECT_EQ(RiddenID(), "beach_buggy");
    EXPECT_EQ(animator->GetInteger("GroundVehicleID"), Record("scooter")->AnimationID) << "the dive keeps its pose";
    dive->FinishDeepDive();
    EXPECT_EQ(animator->GetInteger("GroundVehicleID"), Record("beach_buggy")->AnimationID)
        << "the end of the dive puts the rider on what it rides now";
}

// The order of the list matters, because the random number selects by position among the
// candidates left after filtering.
struct PickCase {
    const char* name;
    std::vector<std::string> list;
    const char* offered; // null: nothing offered yet
    const char* defaultID;
    float random;
    const char* expected; // null: no eligible candidate
};

class RandomVehiclePoint : public Riding, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RandomVehiclePoint, PicksNeitherTheDefaultNorTheOfferShownNow) {
    const PickCase& c = GetParam();
    std::vector<std::shared_ptr<VehicleData>> list;
    for (const auto& id : c.list)
        list.push_back(Record(id));
    // Held here because Pick receives a bare pointer, which must stay valid during the call.
    const std::shared_ptr<VehicleData> offered = c.offered ? Record(c.offered) : nullptr;
    // Called without a point or a diver, with the random number passed in, so each result is
    // repeatable. Leaving out jetski from the three water vehicles gives speedboat and
    // sea_scooter; 0.0 takes the first, and 1.0 must take the last instead of running past the
    // end.
    const auto picked = GetRandomVehiclePoint::Pick(list, offered.get(), c.defaultID, c.random);
    if (!c.expected) {
        EXPECT_EQ(picked, nullptr);
        return;
    }
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->ID, c.expected);
}

// In the last case the default is not listed, so both entries stay eligible and 0.99 falls on the
// second. Where the default and the current offer use up the list, no pick is the right answer,
// not a repeat.
INSTANTIATE_TEST_SUITE_P(
    Riding, RandomVehiclePoint,
    ::testing::Values(
        PickCase{"FirstDrawLeavesOutTheDefault",
                 {"jetski", "speedboat", "sea_scooter"},
                 nullptr,
                 "jetski",
                 0.0f,
                 "speedboat"},
        PickCase{"TopOfTheRandomRange", {"jetski", "speedboat", "sea_scooter"}, nullptr, "jetski", 1.0f, "sea_scooter"},
        PickCase{
            "NeverTheSameTwice", {"jetski", "speedboat", "sea_scooter"}, "speedboat", "jetski", 0.0f, "sea_scooter"},
        PickCase{"OnlyTheDefaultAndTheOfferLeft", {"scooter", "beach_buggy"}, "beach_buggy", "scooter", 0.5f, nullptr},
        PickCase{"OnlyTheDefault", {"scooter"}, nullptr, "scooter", 0.5f, nullptr},
        PickCase{"EmptyList", {}, nullptr, "scooter", 0.5f, nullptr},
        PickCase{"DefaultNotInTheList", {"beach_buggy", "scooter"}, nullptr, "jetski", 0.99f, "scooter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Riding, AWaterPointDrawsFromTheWaterListAndAPointWithNothingNewKeepsItsOffer) {
    MakePlayer({-4, 0.1f, 0});
    auto point = [&](const char* name, VehicleType type) {
        engine::GameObject* g = w->CreateObject(name);
        g->SetActive(false);
        // Pads the name with zeros in front to 32 characters, so "sea" gets 29 of them and every
        // point has its own identifier.
        g->AddComponent<DataIdentifier>()->UniqueID = std::string(32 - std::string(name).size(), '0') + name;
        auto* p = g->AddComponent<GetRandomVehiclePoint>();
        p->defaultUnlocked = true;
        p->type = type;
        // Longer than the test runs, so the timer does not draw in between and each change of
        // offer comes from a call made here.
        p->caller.SetTimeDelay(1000.0f);
        for (const char* id : {"scooter", "beach_buggy"})
            p->groundVehicles.push_back({id, Record(id)});
        for (const char* id : {"jetski", "speedboat", "sea_scooter"})
            p->waterVehicles.push_back({id, Record(id)});
        // Switched on after both lists are filled, because the first offer is drawn from them.
        g->SetActive(true);
        w.Step();
        return p;
    };

    GetRandomVehiclePoint* sea = point("sea", VehicleType::Water);
    std::string last;
    // With jetski as the default and the current offer left out, one candidate remains for each
    // new draw, so the offers have to alternate whatever the random number is.
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(sea->Offered(), nullptr);
        const std::string id = sea->Offered()->ID;
        EXPECT_TRUE(id == "speedboat" || id == "sea_scooter") << id << ": a water vehicle, never the default";
        EXPECT_NE(id, last) << "never the same twice in a row";
        last = id;
        sea->PickNew();
    }
    data->AllVehicleDatas()->SetDefaultVehicleID(VehicleType::Water, *Record(last));
    ASSERT_NE(sea->Offered(), nullptr);
    EXPECT_NE(sea->Offered()->ID, last) << "the offer that became the default is replaced";

    GetRandomVehiclePoint* beach = point("beach", VehicleType::Ground);
    ASSERT_NE(beach->Offered(), nullptr);
    // Scooter is the ground default, which leaves the buggy as the one possible offer.
    EXPECT_EQ(beach->Offered()->ID, "beach_buggy");
    // Taking the buggy asks for another offer, but the scooter is the default and the buggy is
    // already shown. The point then keeps its offer and its visible model instead of standing
    // empty.
    beach->GetBonus(*player);
    EXPECT_EQ(RiddenID(), "beach_buggy") << "the diver rides what it got";
    ASSERT_NE(beach->Offered(), nullptr) << "nothing else to offer: the buggy stays on show";
    EXPECT_EQ(beach->Offered()->ID, "beach_buggy");
    ASSERT_NE(beach->CurrentModel(), nullptr);
    EXPECT_TRUE(beach->CurrentModel()->gameObject().ActiveInHierarchy());
}

} // namespace
