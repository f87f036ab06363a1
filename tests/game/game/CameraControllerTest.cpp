/*
 * Tests how the game's cameras choose a target, frame it and adapt to the screen. The fixture
 * builds a CameraController over two virtual cameras; SetCameraFollow either steps this ring or
 * retargets the current camera, and the tests read the result from the virtual cameras' follow and
 * lookAt. Other tests cover the visibility check, the clamping of the view to an area, and
 * AutoSizeCamera, which changes the real camera's field of view with the screen shape. Components
 * are set up on inactive objects that are then switched on, and tests that change the shared
 * screen size put it back.
 */
#include "src/game/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "src/game/AutoSizeCamera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A controller with a ring of two virtual cameras and a real camera at the origin looking +z.
class CameraControllerTest : public ::testing::Test {
protected:
    // Objects belong to the test world, so the fixture keeps plain pointers to them.
    void SetUp() override {
        engine::GameObject* camObject = w->CreateObject("Main Camera");
        cam = camObject->AddComponent<engine::Camera>();
        brain = camObject->AddComponent<engine::CameraBrain>();
        for (const char* name : {"Vcam A", "Vcam B"})
            vcams.push_back(w->CreateObject(name)->AddComponent<engine::VirtualCamera>());
        engine::GameObject* holder = w->CreateObject("CameraController");
        // The holder stays off while the controller's fields are filled and is switched on
        // afterwards, so the controller starts with its ring, brain and bounds in place. Switched
        // on earlier, it would start with an empty ring and could not take the first camera as its
        // current one.
        holder->SetActive(false);
        controller = holder->AddComponent<CameraController>();
        controller->cam.Reset(cam);
        controller->mainCamera.Reset(brain);
        for (auto* v : vcams)
            controller->cameras.emplace_back(v);
        controller->boundMin = {0.1f, 0.1f};
        controller->boundMax = {0.9f, 0.9f};
        holder->SetActive(true);
        diver = w->CreateObject("Diver");
        tank = w->CreateObject("Tank");
    }

    engine::test::TestWorld w;
    engine::Camera* cam = nullptr;
    engine::CameraBrain* brain = nullptr;
    std::vector<engine::VirtualCamera*> vcams;
    CameraController* controller = nullptr;
    engine::GameObject* diver = nullptr;
    engine::GameObject* tank = nullptr;
};

} // namespace

// With the flag set, the ring moves on one camera and the old one is disabled: index 0 goes to 1,
// and the next step wraps from 1 back to 0. Without the flag the current camera stays and just its
// target changes.
TEST_F(CameraControllerTest, RingStartsOnTheFirstCameraAndWrapsAround) {
    EXPECT_EQ(CameraController::Ins(), controller);
    EXPECT_EQ(controller->currentCamera.Get(), vcams[0]);
    EXPECT_TRUE(vcams[0]->Enabled());
    EXPECT_FALSE(vcams[1]->Enabled());

    controller->SetCameraFollow(diver, true);
    EXPECT_EQ(controller->currentCameraIndex, 1);
    EXPECT_FALSE(vcams[0]->Enabled());
    EXPECT_TRUE(vcams[1]->Enabled());
    EXPECT_EQ(vcams[1]->follow.Get(), diver);
    EXPECT_EQ(vcams[1]->lookAt.Get(), diver);

    controller->SetCameraFollow(tank, true);
    EXPECT_EQ(controller->currentCamera.Get(), vcams[0]) << "two switches with two cameras end on the first";
    EXPECT_EQ(vcams[0]->follow.Get(), tank);

    controller->SetCameraFollow(diver, false);
    EXPECT_EQ(controller->currentCamera.Get(), vcams[0]) << "no switch keeps the camera";
    EXPECT_EQ(vcams[0]->follow.Get(), diver);
}

// While locked, a call changes neither the camera nor its target. It is not replayed on unlocking
// either: the tank call moved the ring to index 1 and the last call moves it to 0, whereas a
// replay would have added a step and ended on 1 again.
TEST_F(CameraControllerTest, LockIgnoresRefocusUntilUnlocked) {
    controller->SetCameraFollow(tank, true);
    controller->LockTarget();
    controller->SetCameraFollow(diver, true);
    EXPECT_EQ(controller->currentCamera.Get(), vcams[1]);
    EXPECT_EQ(vcams[1]->follow.Get(), tank);
    controller->UnlockTarget();
    controller->SetCameraFollow(diver, true);
    EXPECT_EQ(controller->currentCamera.Get(), vcams[0]);
    EXPECT_EQ(vcams[0]->follow.Get(), diver);
}

TEST_F(CameraControllerTest, BeSeenNeedsTheBoundsAndTheFrontOfTheCamera) {
    cam->transform().SetPosition({0, 0, 0});
    // glm's quaternion constructor takes w first, so this is the identity rotation and the camera
    // looks along +z.
    cam->transform().SetRotation(glm::quat(1, 0, 0, 0));
    brain->SetEnabled(false); // hold the camera where the test put it
    struct Case {
        glm::vec3 point;
        bool seen;
    };
    // The third point is 30 to the side at a depth of 10, about 72 degrees off the view axis and
    // so outside the bounds. The last point is the camera's own position, where the depth is zero
    // and a projection would divide by it.
    const Case cases[] = {
        {{0, 0, 10}, true},
        {{0, 0, -10}, false}, // behind: its projection lands mid-screen but must not count
        {{30, 0, 10}, false},
        {{0, 0, 0.0f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller->BeSeen(c.point), c.seen) << c.point.x << "," << c.point.z;
    EXPECT_FLOAT_EQ(controller->TimeChangeCamera(), brain->defaultBlend);
}

// By width, the field of view scales with the screen's aspect ratio: 4:3 against 16:9 turns 60
// degrees into 60 * 1.333 / 1.778 = 45. In the tall case it is held at kMaxFieldOfView, because a
// perspective view cannot be built at 180 degrees or more.
TEST(AutoSizeCameraTest, ScalesToTheScreenAndNeverOpensTo180) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        AutoSizeMatchType match;
        float fov;
    };
    const Case cases[] = {
        {"default screen keeps the authored view", {1920, 1080}, AutoSizeMatchType::Width, 60.0f},
        {"narrower by width",
         {1440, 1080},
         AutoSizeMatchType::Width,
         60.0f * (1440.0f / 1080.0f) / (1920.0f / 1080.0f)},
        {"portrait by height is clamped", {1080, 1920}, AutoSizeMatchType::Height, AutoSizeCamera::kMaxFieldOfView},
    };
    for (const auto& c : cases) {
        engine::test::TestWorld w;
        engine::Screen::SetSize(c.screen);
        engine::GameObject* g = w->CreateObject("Camera");
        // The authored sizes and the match type are set while the object is off, so the sizer
        // starts from 60 and 5 and not from the camera's defaults.
        g->SetActive(false);
        auto* camera = g->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        camera->orthographicSize = 5.0f;
        auto* sizer = g->AddComponent<AutoSizeCamera>();
        sizer->matchType = c.match;
        g->SetActive(true);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f) << c.name;
        EXPECT_LT(camera->fieldOfView, 180.0f) << c.name;
        // The orthographic size has no such cap in these cases: it equals 5 times the ratio even
        // where the field of view was held back.
        EXPECT_NEAR(camera->orthographicSize, 5.0f * sizer->GetRatio(c.match), 1e-4f) << c.name;
    }
    // The screen size is static and outlives the world, so later tests would otherwise inherit the
    // last case's shape.
    engine::Screen::SetSize({1280, 720});
}

// For a 9:16 screen, keeping the full 16:9 width would multiply the tangent of the half angle by
// 3.16 and open 45 degrees to about 105. Taking the square root of that factor, 16/9, gives about
// 72.7 instead, which is under the 90 degree limit checked below.
TEST_F(CameraControllerTest, KeptFramingWidensTheRigsLensOnNarrowScreensEveryFrameWithoutCreep) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        bool wider;
    };
    const Case cases[] = {{"the framed landscape keeps the rig's lens", {1280, 720}, false},
                          {"an ultra-wide screen keeps it too", {2560, 1080}, false},
                          {"portrait opens up", {720, 1280}, true},
                          {"a tall phone opens up", {390, 844}, true}};
    // The lens is set on the virtual camera, since that is the one driving the real camera. The
    // sizer has to widen this value anew each frame.
    vcams[0]->fieldOfView = 45.0f;
    engine::GameObject* camObject = &cam->gameObject();
    camObject->SetActive(false);
    camObject->AddComponent<AutoSizeCamera>()->keepFraming = true;
    camObject->SetActive(true);
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.screen);
        w.Step(3);
        // The first three frames let the new screen size take effect. Thirty more would show a
        // drift if a frame started from the already widened result and not from the rig's 45
        // degrees.
        const float first = cam->fieldOfView;
        w.Step(30);
        EXPECT_FLOAT_EQ(cam->fieldOfView, first) << c.name << ": the same each frame, no creep";
        if (c.wider) {
            EXPECT_GT(first, 45.0f) << c.name;
            EXPECT_LT(first, 90.0f) << c.name << ": no fisheye";
        } else {
            EXPECT_FLOAT_EQ(first, 45.0f) << c.name;
        }
    }
    // Keeping the height and keeping the width, met half way: portrait shows what the
    // landscape's height showed across its width.
    EXPECT_NEAR(AutoSizeCamera::FitFieldOfView(45.0f, 16.0f / 9.0f, 9.0f / 16.0f),
                glm::degrees(2.0f * std::atan(std::tan(glm::radians(22.5f)) * 16.0f / 9.0f)), 1e-3f);
    engine::Screen::SetSize({1280, 720});
}

// With an area, the view moves with the diver inside it and stops at its edge, keeping its angle
// (it aims where it follows) while the diver goes on in the frame; the ring follows the map's own
// target from the start.
TEST_F(CameraControllerTest, AnAreaStopsTheViewAtItsEdgeAndKeepsItsAngle) {
    engine::GameObject* holder = w->CreateObject("Bounded Controller");
    holder->SetActive(false);
    auto* bounded = holder->AddComponent<CameraController>();
    engine::VirtualCamera* v = w->CreateObject("Vcam Bounded")->AddComponent<engine::VirtualCamera>();
    // The virtual camera already has a target when the controller is switched on. The controller
    // must remember that target as its own and put its point in the camera's place, which is what
    // the checks after SetActive(true) look at.
    v->follow.Reset(diver);
    v->lookAt.Reset(diver);
    bounded->cameras.emplace_back(v);
    bounded->areaMin = {-10.0f, -5.0f};
    bounded->areaMax = {20.0f, 5.0f};
    holder->SetActive(true);
    ASSERT_TRUE(bounded->HasArea());
    EXPECT_EQ(bounded->Target(), diver);
    ASSERT_NE(v->follow.Get(), nullptr);
    EXPECT_NE(v->follow.Get(), diver) << "the camera moves with a point kept inside the area";
    EXPECT_EQ(v->lookAt.Get(), v->follow.Get()) << "and aims at it, so it does not tip toward the diver";

    // The area's two components are x and z, and height passes through unchanged. For example, x =
    // 40 is held at 20, and the corner case (-30, 0, -9) becomes (-10, 0, -5), with both axes
    // clamped separately.
    struct Case {
        glm::vec3 diverAt, followAt;
    };
    for (const Case& c : {Case{{3, -1, 2}, {3, -1, 2}}, Case{{40, -1, 2}, {20, -1, 2}},
                          Case{{-30, 0, -9}, {-10, 0, -5}}, Case{{5, -1, 60}, {5, -1, 5}}}) {
        diver->transform().SetPosition(c.diverAt);
        w.Step();
        const glm::vec3 at = v->follow->transform().Position();
        EXPECT_LT(glm::distance(at, c.followAt), 1e-4f) << c.diverAt.x << "," << c.diverAt.z;
        EXPECT_EQ(v->lookAt.Get(), v->follow.Get());
    }
    // A new target is followed through the same point, at once.
    tank->transform().SetPosition({100, 0, 0});
    // No step follows the call, so SetCameraFollow itself must place the point, here with x = 100
    // held at 20. Leaving that to the next frame would show the old target's place for a moment.
    bounded->SetCameraFollow(tank, false);
    EXPECT_EQ(bounded->Target(), tank);
    EXPECT_LT(glm::distance(v->follow->transform().Position(), glm::vec3(20, 0, 0)), 1e-4f);
}

// The fixture sets no area, so there is nothing to clamp against and the camera gets the target
// object directly, without a point in between.
TEST_F(CameraControllerTest, WithoutAnAreaTheCameraFollowsTheTargetItself) {
    EXPECT_FALSE(controller->HasArea());
    controller->SetCameraFollow(diver, false);
    EXPECT_EQ(vcams[0]->follow.Get(), diver);
}
