/*
 * Follows movement input from keys, sticks and touches through the joystick control to the mover's
 * velocity and the ground, sea and air probe. The joystick tests feed raw input, step a frame and
 * read what the control sent, while the mover tests set its state and read moveVelocity right
 * after the input call. The fixture tests drop or walk a player between media to see how the
 * medium changes speed and which events it raises. The last test loads its joystick from JSON, so
 * that the canvas scale takes part in the measurement.
 */
#include "app/TypeCatalog.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectIO.h"
#include "engine/render/Screen.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/player/CustomDynamicJoystick.h"
#include "tests/game/player/PlayerFixture.h"

#include <optional>

using namespace player_test;

namespace {

// The controller comes last and defaults to zero, so cases that do not use it can leave it out.
struct InputCase {
    const char* name;
    const char* key; // held keyboard key, or null
    glm::vec2 stick;
    glm::vec2 expected;
    glm::vec2 controller{0.0f};
};

} // namespace

using PlayerMovement = PlayerFixture;

// The order of precedence is keys, then controller, then virtual stick. A controller pull of (0.1,
// 0.1) has a length of about 0.14 and falls in the dead zone, so the stick's (0.5, 0) goes out
// instead.
TEST_F(PlayerMovement, KeyboardWinsOverTheJoystickAndReleaseSendsZero) {
    engine::GameObject* area = w->CreateObject("JoystickArea");
    auto* control = area->AddComponent<ControlPositionJoyStick>();
    const InputCase cases[] = {
        {"stick only", nullptr, {0.0f, 0.5f}, {0.0f, 0.5f}},
        {"keys over stick", "d", {0.0f, 1.0f}, {1.0f, 0.0f}},
        {"arrow key gives full speed", "up", {0.0f, 0.0f}, {0.0f, 1.0f}},
        {"controller stick keeps its pull", nullptr, {1.0f, 0.0f}, {0.0f, 0.6f}, {0.0f, 0.6f}},
        {"keys over controller", "a", {0.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.6f}},
        {"controller dead zone falls back to the stick", nullptr, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.1f, 0.1f}},
        {"released stick sends zero", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    std::optional<glm::vec2> sent;
    // The event is static and not tied to one control. The handler writes to `sent` by reference,
    // so `sent` is declared first and outlives the subscription.
    auto sub = ControlPositionJoyStick::OnChangeMoveInput.Subscribe([&](glm::vec2 v) { sent = v; });
    for (const auto& c : cases) {
        if (c.key) input.SetKey(c.key, true);
        input.SetVirtualStick(c.stick);
        input.SetControllerStick(c.controller);
        // Emptied before each frame, so a value left from the previous case cannot pass for one
        // sent now.
        sent.reset();
        w.Step();
        ASSERT_TRUE(sent.has_value()) << c.name << ": an input goes out every frame";
        EXPECT_NEAR(sent->x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(sent->y, c.expected.y, 1e-4f) << c.name;
        EXPECT_EQ(control->LastInput(), *sent);
        // Both sticks are set afresh for every case, but a key stays held until released and would
        // win over the sticks in the next one.
        if (c.key) input.SetKey(c.key, false);
    }
}

TEST_F(PlayerMovement, DynamicJoystickAppearsAtTheTouchAndFollowsPastItsThreshold) {
    engine::GameObject* area = w->CreateObject("JoystickArea");
    // Kept inactive while the joystick is configured and linked, so the components see their final
    // fields when the area is switched on.
    area->SetActive(false);
    engine::GameObject* stickObject = w->CreateObject("Joystick", area);
    auto* stick = stickObject->AddComponent<CustomDynamicJoystick>();
    stick->radius = 100.0f;
    stick->SetMoveThreshold(-1.0f);
    EXPECT_FLOAT_EQ(stick->MoveThreshold(), 1.0f) << "stored as its absolute value";
    auto* control = area->AddComponent<ControlPositionJoyStick>();
    control->_mJoyStick.Reset(stick);
    area->SetActive(true);
    EXPECT_FALSE(stickObject->ActiveSelf()) << "hidden while idle";

    input.PointerDown(0, {400, 300});
    w.Step();
    EXPECT_TRUE(stickObject->ActiveSelf());
    EXPECT_EQ(stick->Center(), glm::vec2(400, 300));

    input.PointerMove(0, {450, 300}); // half a radius to the right
    w.Step();
    // 50 pixels from the centre over a radius of 100 is a pull of 0.5. That is within the
    // threshold of one radius, so the centre stays where the touch began.
    EXPECT_NEAR(control->LastInput().x, 0.5f, 1e-4f);
    EXPECT_EQ(stick->Center(), glm::vec2(400, 300));

    input.PointerMove(0, {400, 50}); // 2.5 radii up the screen: the stick is dragged along
    w.Step();
    EXPECT_NEAR(control->LastInput().y, 1.0f, 1e-4f) << "screen up is forward";
    EXPECT_NEAR(control->LastInput().x, 0.0f, 1e-4f);
    // The finger is 250 pixels from the centre at y 300. The pull is capped at 1, and the centre
    // moves until it is 100 pixels from the finger: 50 + 100 = 150. Screen y grows downward, which
    // is why moving to a smaller y reads as forward.
    EXPECT_NEAR(stick->Center().y, 150.0f, 1e-3f) << "the background follows to one radius behind the finger";

    input.PointerUp(0, {400, 50});
    w.Step();
    EXPECT_FALSE(stickObject->ActiveSelf());
    EXPECT_EQ(control->LastInput(), glm::vec2(0.0f));
}

TEST_F(PlayerMovement, FocusLossReleasesTheHeldJoystick) {
    engine::GameObject* area = w->CreateObject("JoystickArea");
    area->SetActive(false);
    auto* stick = w->CreateObject("Joystick", area)->AddComponent<CustomDynamicJoystick>();
    auto* control = area->AddComponent<ControlPositionJoyStick>();
    control->_mJoyStick.Reset(stick);
    area->SetActive(true);
    input.PointerDown(0, {100, 100});
    w.Step();
    input.PointerMove(0, {100, 0});
    w.Step();
    ASSERT_GT(control->LastInput().y, 0.5f);
    // The pointer is never lifted in this test, so losing focus is the only thing that can end the
    // hold and clear the last input.
    w->SendApplicationFocus(false);
    w.Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(control->LastInput(), glm::vec2(0.0f)) << "no input stays stuck";
}

TEST(PlayerMoverTest, SpeedFollowsCatchVehicleAndBonus) {
    engine::test::TestWorld w;
    VehicleData scooter;
    // A base of 5 and a step of 1 per level: level 2 gives 5 + 2 × 1 = 7. This replaces the
    // on-foot speed of 10, and a bonus of 3 is then added to it.
    scooter.SpeedBooster = {5.0f, 1.0f};
    struct Case {
        const char* name;
        bool catching;
        const VehicleData* vehicle;
        int level;
        float bonus;
        float expected;
    };
    const Case cases[] = {
        {"on foot", false, nullptr, 0, 0.0f, 10.0f},
        {"on foot with a bonus", false, nullptr, 0, 3.0f, 13.0f},
        {"vehicle booster at level 2", false, &scooter, 2, 0.0f, 7.0f},
        {"vehicle and bonus", false, &scooter, 2, 3.0f, 10.0f},
        {"catching ignores vehicle and bonus", true, &scooter, 2, 3.0f, PlayerMover::CatchMoveSpeed()},
    };
    EXPECT_FLOAT_EQ(PlayerMover::CatchMoveSpeed(), 6.0f);
    for (const auto& c : cases) {
        // Each case gets a fresh mover, so no vehicle, level or bonus carries over. The state is
        // set before the input because the velocity is read straight after that call, with no
        // frame stepped between.
        auto* mover = w->CreateObject(c.name)->AddComponent<PlayerMover>();
        mover->IsCatchingFish = c.catching;
        mover->SetVehicle(c.vehicle);
        mover->SetUpgradeLevel(c.level);
        mover->UpdateBonusSpeed(c.bonus);
        mover->OnChangeMovementInput({0.0f, 1.0f});
        EXPECT_NEAR(mover->moveVelocity.z, c.expected, 1e-4f) << c.name;
        mover->OnChangeMovementInput({0.6f, 0.0f});
        EXPECT_NEAR(mover->moveVelocity.x, 0.6f * c.expected, 1e-4f) << c.name << ": the pull scales the speed";
    }
}

TEST(PlayerMoverTest, DegenerateRotationsKeepTheFacing) {
    engine::test::TestWorld w;
    auto* mover = w->CreateObject("Mover")->AddComponent<PlayerMover>();
    mover->rotationSpeed = 100.0f;
    mover->OnChangeMovementInput({1.0f, 0.0f});
    w.Step(5);
    const glm::quat facing = mover->transform().Rotation();
    EXPECT_NEAR(mover->transform().Forward().x, 1.0f, 1e-3f);

    mover->OnChangeMovementInput({0.0f, 0.0f}); // release: stop but keep facing
    // An all-zero quaternion has no length, and normalising it would divide by zero and spread NaN
    // into the transform. The mover has to keep its old facing instead.
    mover->SetTargetRotation(glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    w.Step(5);
    const glm::quat now = mover->transform().Rotation();
    EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(now.x, now.y, now.z, now.w))));
    // A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1,
    // and only its size is compared.
    EXPECT_NEAR(std::abs(glm::dot(now, facing)), 1.0f, 1e-4f);
    EXPECT_EQ(mover->moveVelocity, glm::vec3(0.0f));
}

TEST_F(PlayerMovement, AirScalesInputAndDivingDropsIt) {
    BuildMap();
    MakePlayer({-5, 6, 0}); // high above the beach: in the air
    Spawn();
    w.Step(2);
    ASSERT_TRUE(checker->IsOnAir);
    player->OnChangeMovementInput({0.0f, 1.0f});
    // In the air, full input gives 0.4 of the on-foot speed, 4 instead of 10. After landing, the
    // same input gives the full 10.
    EXPECT_NEAR(mover->moveVelocity.z, 0.4f * 10.0f, 1e-4f);

    Settle(90);
    ASSERT_TRUE(checker->IsOnGround);
    player->OnChangeMovementInput({0.0f, 1.0f});
    EXPECT_NEAR(mover->moveVelocity.z, 10.0f, 1e-4f);

    // Sets the flag without calling Dive, so no arc moves the player and the check concerns the
    // input alone.
    player->isDiving = true;
    player->OnChangeMovementInput({1.0f, 0.0f});
    EXPECT_NEAR(mover->moveVelocity.x, 0.0f, 1e-4f) << "input while diving is dropped";
}

TEST_F(PlayerMovement, ProbeEventsFollowTheMediumInOrder) {
    BuildMap();
    MakePlayer({-1, 3, 0});
    Spawn();
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    // The name is captured by value because `rec` has returned long before the event fires, while
    // the log is shared by reference. The subscriptions are stored so that they last for the whole
    // walk.
    auto rec = [&](engine::Event<>& e, const char* name) {
        subs.push_back(e.Subscribe([&log, name] { log.push_back(name); }));
    };
    rec(checker->OnEnterGround, "enter ground");
    rec(checker->OnExitGround, "exit ground");
    rec(checker->OnEnterSea, "enter sea");
    rec(checker->OnExitSea, "exit sea");
    rec(checker->OnEnterAir, "enter air");
    rec(checker->OnExitAir, "exit air");
    Settle(90);
    mover->rotationSpeed = 50.0f;
    for (int i = 0; i < 60; ++i) { // walk off the beach into the sea
        player->OnChangeMovementInput({1.0f, 0.0f});
        w.Step();
    }
    // Air is entered after the ground has been left, and left after the ground or sea has been
    // entered. The drop from y 3 gives the first three entries, and stepping off the beach passes
    // briefly through air before the sea.
    const std::vector<std::string> expected = {"enter air", "enter ground", "exit air", "exit ground",
                                               "enter air", "enter sea",    "exit air"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(checker->IsOnSea);
    EXPECT_FALSE(checker->IsOnGround);
}

TEST_F(PlayerMovement, DynamicJoystickMeasuresItsPullInTheRingsOnScreenSize) {
    // On a canvas drawn at half scale a 200-unit ring is 100 pixels wide: a full pull is 50 pixels.
    game::RegisterAllTypes();
    engine::Screen::SetSize({1280, 720});
    // References are written as paths from the root's name, so renaming an object here means
    // changing the paths that lead to it. Area and Stick stretch over their parent, and only the
    // ring has a size of its own.
    constexpr const char* kCanvas = R"({
        "name": "Canvas",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                       {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 0.5}],
        "children": [{
            "name": "Area",
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "ControlPositionJoyStick", "_mJoyStick": "Canvas/Area/Stick"}],
            "children": [{
                "name": "Stick",
                "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                               {"type": "CustomDynamicJoystick", "background": "Canvas/Area/Stick/Ring"}],
                "children": [{"name": "Ring",
                              "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}]}]
            }]
        }]})";
    engine::LoadContext ctx;
    auto root = engine::ObjectIO::ReadRoot(engine::Json::parse(kCanvas), ctx);
    ASSERT_TRUE(root) << ctx.ErrorText();
    // Adopt takes ownership and leaves `root` empty, so the tree is reached through the returned
    // pointer from here on.
    engine::GameObject* canvas = w->Adopt(std::move(root));
    auto* control = canvas->transform().GetChild(0)->gameObject().GetComponent<ControlPositionJoyStick>();
    w.Step();

    input.PointerDown(0, {600, 400});
    w.Step();
    input.PointerMove(0, {625, 400});
    w.Step();
    EXPECT_NEAR(control->LastInput().x, 0.5f, 0.02f) << "25 pixels is half the ring's on-screen radius";
    input.PointerUp(0, {625, 400});
    w.Step();
}
