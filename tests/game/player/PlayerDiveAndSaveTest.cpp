#include "engine/assets/TypeBuilder.h"
#include "src/core/CoreTypes.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/player/PlayerConst.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/WalkToDriver.h"

#include <optional>
#include "tests/game/player/PlayerFixture.h"

using namespace player_test;
using BrivoExtension::PreferenceStoreExtension;

namespace {

/// Counts the splashes the player takes from the pool.
class Splash : public BrivoExtension::Common::RecylableObject {
public:
    static inline int spawned = 0;
    void OnSpawn() override {
        RecylableObject::OnSpawn();
        ++spawned;
    }
};

class PlayerDiveTest : public PlayerFixture {
protected:
    void SetUp() override {
        // The pool clones its template through the type registry, so the splash must be known there.
        BrivoExtension::Common::RegisterCoreTypes();
        engine::RegisterComponent<Splash>("TestSplash").Base<BrivoExtension::Common::RecylableObject>();
        BuildMap();
        w->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        auto tpl = std::make_unique<engine::GameObject>("Splash");
        splashTemplate = tpl->AddComponent<Splash>();
        templates.push_back(std::move(tpl));
        Splash::spawned = 0;
        MakePlayer(start);
        player->waterSplash.Reset(splashTemplate);
        Spawn();
        Settle(60);
        ASSERT_TRUE(checker->IsOnGround);
    }
    void FaceTowardSea() {
        mover->rotationSpeed = 100.0f;
        mover->OnChangeMovementInput({1.0f, 0.0f});
        w.Step(10);
        mover->OnChangeMovementInput({0.0f, 0.0f});
    }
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
    root->transform().SetPosition({-3, 8, 0});
    w.Step(2);
    ASSERT_TRUE(checker->IsOnAir);
    EXPECT_FALSE(player->Dive());
    EXPECT_FALSE(mover->isJumping);
}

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
    player->OnChangeMovementInput({0.0f, 1.0f});
    EXPECT_NEAR(mover->moveVelocity.z, 10.0f, 1e-4f);
}

class PlayerSaveTest : public PlayerFixture {};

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
    player->saveCaller.timeDelay = 0.0f;
    Spawn();
    w.Step(30);
    ASSERT_TRUE(checker->IsOnGround);
    const glm::vec3 onBeach = PreferenceStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, glm::vec3(99));
    EXPECT_NEAR(onBeach.x, -5.0f, 1e-3f);

    root->transform().SetPosition({-5, 20, 0});
    w.Step(5);
    ASSERT_TRUE(checker->IsOnAir);
    const glm::vec3 inAir = PreferenceStoreExtension::GetVector3(PlayerConst::PLAYER_LAST_POSITION_KEY, glm::vec3(99));
    EXPECT_LT(inAir.y, 1.0f) << "a fall through the air is never saved";
}

TEST_F(PlayerFixture, WalkToSteersTheStickUntilWithinTheRadius) {
    BuildMap();
    MakePlayer({-20, 0.1f, -5});
    Spawn();
    engine::GameObject* area = w->CreateObject("JoystickArea");
    area->AddComponent<ControlPositionJoyStick>();
    engine::GameObject* target = w->CreateObject("Tank");
    target->transform().SetPosition({-10, 0, 5});
    Settle(10);

    WalkToDriver& driver = WalkToDriver::Of(w.world());
    driver.WalkTo("Tank", 1.5f);
    for (int i = 0; i < 600 && driver.IsWalking(); ++i) w.Step();
    EXPECT_TRUE(driver.Arrived());
    const glm::vec3 p = root->transform().Position();
    EXPECT_LE(glm::length(glm::vec2(p.x - -10.0f, p.z - 5.0f)), 1.5f + 0.2f);
    EXPECT_EQ(input.VirtualStick(), glm::vec2(0.0f)) << "the stick is let go on arrival";

    driver.WalkTo("Nowhere", 1.0f);
    w.StepSeconds(WalkToDriver::kResolveTimeout + 1.0);
    EXPECT_FALSE(driver.IsWalking());
    EXPECT_FALSE(driver.Arrived());
}
