/*
 * Steps a player over the fixture's beach and sea to check how dives begin and end, which
 * positions are stored and restored, and how a walk to a named target is steered. The tests build
 * the map, configure the player while it is inactive, then call Spawn and step frames until the
 * state they need is reached. The dive tests also set up a pool whose splash clones report through
 * one static counter. The parameterised tests run a single scenario over two trigger shapes, and
 * over a wall with and without a nav mesh.
 */
#include "engine/assets/TypeBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "src/core/CoreTypes.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/DiveBoard.h"
#include "src/player/JumpTrigger.h"
#include "src/player/PlayerConst.h"
#include "src/player/PlayerTriggerDispatcher.h"
#include "src/player/WalkToDriver.h"

#include "tests/game/player/PlayerFixture.h"
#include <optional>

using namespace player_test;
using BrivoExtension::PreferenceStoreExtension;

namespace {

/// Counts the splashes the player takes from the pool.
class Splash : public BrivoExtension::Common::RecylableObject {
public:
    // Static because the pool hands out clones: the count has to be shared by them and readable
    // without finding one. It outlives a test, so SetUp sets it back to zero.
    static inline int spawned = 0;
    void OnSpawn() override {
        RecylableObject::OnSpawn();
        ++spawned;
    }
};

class PlayerDiveTest : public PlayerFixture {
protected:
    // Order matters here: types are registered before the pool can clone, and the splash is
    // assigned while the player is still inactive. The fatal check at the end keeps a test body
    // from running with a player that has not landed.
    void SetUp() override {
        // The pool clones its template through the type registry, so the splash must be known there.
        BrivoExtension::Common::RegisterCoreTypes();
        engine::RegisterComponent<Splash>("TestSplash").Base<BrivoExtension::Common::RecylableObject>();
        BuildMap();
        w->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        auto tpl = std::make_unique<engine::GameObject>("Splash");
        splashTemplate = tpl->AddComponent<Splash>();
        // The template lives outside the world, so this vector owns it. Moving the unique_ptr does
        // not move the object, and splashTemplate stays valid.
        templates.push_back(std::move(tpl));
        Splash::spawned = 0;
        MakePlayer(start);
        player->waterSplash.Reset(splashTemplate);
        Spawn();
        Settle(60);
        ASSERT_TRUE(checker->IsOnGround);
    }
    // Turns the player toward +x, where the sea is, by driving the mover directly for ten frames.
    // The zero input afterwards stops the movement but keeps the facing, which gives the dive its
    // direction.
    void FaceTowardSea() {
        mover->rotationSpeed = 100.0f;
        mover->OnChangeMovementInput({1.0f, 0.0f});
        w.Step(10);
        mover->OnChangeMovementInput({0.0f, 0.0f});
    }
    // Three units short of the shoreline at x = 0, near enough for a dive toward +x to reach the
    // sea.
    glm::vec3 start{-3, 0.1f, 0};
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    Splash* splashTemplate = nullptr;
};

} // namespace

TEST_F(PlayerDiveTest, DiveArcIntoTheSeaEndsWithASplash) {
    FaceTowardSea();
    ASSERT_TRUE(player->Dive());
    EXPECT_FALSE(player->Dive()) << "already diving";
    EXPECT_TRUE(mover->isJumping);
    // Pushes back toward the beach in mid-dive. The final x above 0 shows that this input did not
    // turn the arc.
    player->OnChangeMovementInput({-1.0f, 0.0f});
    EXPECT_GT(mover->jumpForce, 0.0f);
    w.StepSeconds(3.0);
    EXPECT_TRUE(checker->IsOnSea);
    EXPECT_FALSE(player->isDiving);
    EXPECT_FALSE(mover->isJumping);
    EXPECT_EQ(Splash::spawned, 1);
    EXPECT_GT(root->transform().Position().x, 0.0f) << "the arc carried the diver forward, not the input";
}

TEST_F(PlayerDiveTest, DiveThatLandsOnGroundMakesNoSplash) {
    // Facing inland, the arc comes down on the beach.
    mover->rotationSpeed = 100.0f;
    // The beach runs on to x = -40, so an arc toward -x from about x = -3 has ground under it all
    // the way.
    mover->OnChangeMovementInput({-1.0f, 0.0f});
    w.Step(10);
    mover->OnChangeMovementInput({0.0f, 0.0f});
    ASSERT_TRUE(player->Dive());
    w.StepSeconds(3.0);
    EXPECT_TRUE(checker->IsOnGround);
    EXPECT_FALSE(player->isDiving);
    EXPECT_FALSE(mover->isJumping);
    EXPECT_EQ(Splash::spawned, 0);
}

TEST_F(PlayerDiveTest, NoDiveWhileNotOnGround) {
    // Eight units above the beach, two frames of falling leave the player well clear of the ground
    // when Dive is refused.
    root->transform().SetPosition({-3, 8, 0});
    w.Step(2);
    ASSERT_TRUE(checker->IsOnAir);
    EXPECT_FALSE(player->Dive());
    EXPECT_FALSE(mover->isJumping);
}

// Up starts an arc without a dive. Landing in the sea must clear isJumping just as a dive does,
// but the splash count stays at 0.
TEST_F(PlayerDiveTest, UpThatLandsInTheSeaEndsTheArcWithoutSplash) {
    root->transform().SetPosition({5, -0.4f, 0}); // floating on the sea
    w.Step(30);
    ASSERT_TRUE(checker->IsOnSea);
    player->Up();
    EXPECT_TRUE(mover->isJumping);
    w.StepSeconds(4.0);
    EXPECT_TRUE(checker->IsOnSea);
    EXPECT_FALSE(mover->isJumping) << "the arc must end, or input stays ignored for good";
    EXPECT_EQ(Splash::spawned, 0);
    // Full forward input giving the whole on-foot speed of 10 proves that the jump no longer
    // blocks input and that the reduced air speed is not in force.
    player->OnChangeMovementInput({0.0f, 1.0f});
    EXPECT_NEAR(mover->moveVelocity.z, 10.0f, 1e-4f);
}

class PlayerSaveTest : public PlayerFixture {};

// The lift of one unit applies with or without a save: a saved y of 0.02 comes back as 1.02, and
// the scene's 0.1 becomes 1.1. The point at 500, 500 lies far outside the beach and sea, which end
// at x = 40 and z = 20, so it is passed over.
TEST_F(PlayerSaveTest, RestoredPositionIsOneUnitAboveTheSavedOne) {
    BuildMap();
    struct Case {
        const char* name;
        std::optional<glm::vec3> saved;
        glm::vec3 expected;
    };
    const glm::vec3 scene{-2, 0.1f, 3};
    const Case cases[] = {
        {"saved on the beach", glm::vec3(-8, 0.02f, 4), {-8, 1.02f, 4}},
        {"no save keeps the scene point", std::nullopt, scene + glm::vec3(0, 1, 0)},
        {"off the map falls back to the scene point", glm::vec3(500, 0, 500), scene + glm::vec3(0, 1, 0)},
    };
    for (const auto& c : cases) {
        // The cases share one world and its preferences. Without this, the case with no save would
        // restore the position left by the case before it.
        w.prefs().DeleteAll();
        if (c.saved) PreferenceStoreExtension::SetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, *c.saved);
        MakePlayer(scene);
        Spawn();
        w.Step(); // Start runs on the first frame
        const glm::vec3 p = root->transform().Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 0.1f) << c.name; // one frame of gravity at most
        w->DestroyImmediate(root);
    }
}

TEST_F(PlayerSaveTest, PositionIsSavedOnlyOnGroundOrSea) {
    BuildMap();
    MakePlayer({-5, 0.1f, 0});
    // Removes the wait between saves, so that the frames stepped below are enough to get one
    // written. It is set before Spawn, like the other fields.
    player->saveCaller.timeDelay = 0.0f;
    Spawn();
    w.Step(30);
    ASSERT_TRUE(checker->IsOnGround);
    // The fallback of 99 stands out from real positions: if nothing had been saved, x would be 99
    // and the check against -5 would fail.
    const glm::vec3 onBeach =
        PreferenceStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, glm::vec3(99));
    EXPECT_NEAR(onBeach.x, -5.0f, 1e-3f);

    root->transform().SetPosition({-5, 20, 0});
    w.Step(5);
    ASSERT_TRUE(checker->IsOnAir);
    // Five frames after being put at y = 20 the player is still high up, so a stored y below 1 can
    // only be the earlier one from the beach. A missing save would read 99 and fail too.
    const glm::vec3 inAir = PreferenceStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, glm::vec3(99));
    EXPECT_LT(inAir.y, 1.0f) << "a fall through the air is never saved";
}

using DivingAndSaving = PlayerFixture;

TEST_F(DivingAndSaving, WalkToSteersTheStickUntilWithinTheRadius) {
    BuildMap();
    MakePlayer({-20, 0.1f, -5});
    Spawn();
    engine::GameObject* area = w->CreateObject("JoystickArea");
    // The driver moves the player through the virtual stick, and this component turns the stick
    // into move input. Without it the walk would have no effect.
    area->AddComponent<ControlPositionJoyStick>();
    engine::GameObject* target = w->CreateObject("Tank");
    target->transform().SetPosition({-10, 0, 5});
    Settle(10);

    WalkToDriver& driver = WalkToDriver::Of(w.world());
    driver.WalkTo("Tank", 1.5f);
    // Ends as soon as the driver stops, with 600 frames as a cap so that a walk that never
    // finishes fails the test instead of hanging it.
    for (int i = 0; i < 600 && driver.IsWalking(); ++i)
        w.Step();
    EXPECT_TRUE(driver.Arrived());
    const glm::vec3 p = root->transform().Position();
    EXPECT_LE(glm::length(glm::vec2(p.x - -10.0f, p.z - 5.0f)), 1.5f + 0.2f);
    EXPECT_EQ(input.VirtualStick(), glm::vec2(0.0f)) << "the stick is let go on arrival";

    // No object has this name. Once the resolve timeout has passed the driver gives up with both
    // flags false, so a caller must read Arrived to tell success from failure.
    driver.WalkTo("Nowhere", 1.0f);
    w.StepSeconds(WalkToDriver::kResolveTimeout + 1.0);
    EXPECT_FALSE(driver.IsWalking());
    EXPECT_FALSE(driver.Arrived());
}

namespace {

struct DiveTriggerCase {
    const char* name;
    bool board; // a springboard (enter) or a ledge area (exit)
    glm::vec3 min, max;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in messages
// instead of raw bytes.
void PrintTo(const DiveTriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class DiveTriggerTest : public PlayerFixture, public ::testing::WithParamInterface<DiveTriggerCase> {};

} // namespace

TEST_P(DiveTriggerTest, WalkingOverTheEdgeStartsOneDive) {
    const DiveTriggerCase& c = GetParam();
    BuildMap();
    engine::GameObject* area = w->CreateObject(c.name);
    area->SetLayer(14);
    // A box is placed by its centre and sized by its extent: the springboard's corners at x -2.5
    // and -1.5 give a centre at -2 and a width of 1.
    area->transform().SetPosition((c.min + c.max) * 0.5f);
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->size = c.max - c.min;
    box->isTrigger = true;
    if (c.board)
        area->AddComponent<DiveBoard>();
    else
        area->AddComponent<JumpTrigger>();
    // At x = -6 the player is outside the springboard, which he enters at -2.5, but already inside
    // the ledge area, which he leaves at -1.
    MakePlayer({-6, 0.1f, 0});
    root->AddComponent<PlayerTriggerDispatcher>();
    mover->rotationSpeed = 50.0f;
    Spawn();
    Settle(30);
    ASSERT_TRUE(checker->IsOnGround);

    int dives = 0;
    bool wasDiving = false;
    for (int i = 0; i < 240; ++i) {
        player->OnChangeMovementInput({1.0f, 0.0f});
        w.Step();
        // Counts changes from not diving to diving. Counting frames with the flag set would report
        // one long dive as many.
        if (player->isDiving && !wasDiving) ++dives;
        wasDiving = player->isDiving;
    }
    EXPECT_EQ(dives, 1);
    EXPECT_TRUE(checker->IsOnSea) << "the arc carried the diver into the sea";
    EXPECT_FALSE(mover->isJumping);
}

INSTANTIATE_TEST_SUITE_P(Triggers, DiveTriggerTest,
                         ::testing::Values(DiveTriggerCase{"Springboard", true, {-2.5f, 0, -3}, {-1.5f, 2, 3}},
                                           DiveTriggerCase{"Ledge", false, {-8, 0, -3}, {-1.0f, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct WallCase {
    const char* name;
    bool navMesh;
    bool arrives;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

/// A wall across the beach between the diver and its target.
class WalkToWallTest : public PlayerFixture, public ::testing::WithParamInterface<WallCase> {};

} // namespace

// The wall spans z -6 to 6 on a beach that spans -20 to 20, so the straight line along z = 0 is
// blocked while both ends leave room to pass.
TEST_P(WalkToWallTest, PathLeadsAroundTheWallOrTheWalkGivesUp) {
    BuildMap();
    Block("Wall", {-11, 0, -6}, {-9, 3, 6}, 0);
    if (GetParam().navMesh) {
        auto* surface = w->CreateObject("Nav")->AddComponent<engine::NavMeshSurface>();
        // Only bit 0 is set, the layer the wall was given, so the wall counts as an obstacle and
        // the beach does not.
        surface->obstacleLayers = 1u;
    }
    MakePlayer({-16, 0.1f, 0});
    Spawn();
    engine::GameObject* area = w->CreateObject("JoystickArea");
    area->AddComponent<ControlPositionJoyStick>();
    w->CreateObject("Tank")->transform().SetPosition({-4, 0, 0});
    Settle(10);

    WalkToDriver& driver = WalkToDriver::Of(w.world());
    driver.WalkTo("Tank", 1.0f);
    w.StepSeconds(12.0);
    EXPECT_FALSE(driver.IsWalking());
    EXPECT_EQ(driver.Arrived(), GetParam().arrives);
    EXPECT_EQ(input.VirtualStick(), glm::vec2(0.0f)) << "the stick is let go either way";
    const float x = root->transform().Position().x;
    // With the target at x = -4 and a radius of 1, arrival is near -5. A blocked walk ends before
    // the wall's near face at -11.
    if (GetParam().arrives)
        EXPECT_GT(x, -5.5f);
    else
        EXPECT_LT(x, -11.0f) << "stopped at the wall";
}

INSTANTIATE_TEST_SUITE_P(Walls, WalkToWallTest,
                         ::testing::Values(WallCase{"StraightIntoTheWall", false, false},
                                           WallCase{"AroundOnTheNavMesh", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
