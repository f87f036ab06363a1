/*
 * Pins down how a Camera maps between world points, viewport points and screen pixels. The fixture
 * fixes the global screen at 800 by 400, so aspect 2 and the pixel numbers below follow from it.
 * The tests with fixed numbers settle the conventions: which way the axes run, what the sign of
 * depth means, and how field of view, orthographic size and rect scale the picture. The property
 * test then checks over random poses that the inverse conversions agree with the forward ones.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

namespace engine {
namespace {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({800, 400});
        GameObject* g = w->CreateObject("Camera");
        cam = g->AddComponent<Camera>();
    }
    // The screen size is global state that outlives the fixture, so it is set again here;
    // otherwise later tests in the process would run at 800 by 400.
    void TearDown() override { Screen::SetSize({1280, 720}); }
    test::TestWorld w;
    Camera* cam = nullptr;
};

using CameraProjection = CameraFixture;

TEST_F(CameraProjection, ViewportPointsRunBottomLeftToTopRightWithDepthInFront) {
    cam->transform().SetPosition({0, 0, -10});
    glm::vec3 c = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(c.x, 0.5f, 1e-5f);
    EXPECT_NEAR(c.y, 0.5f, 1e-5f);
    EXPECT_NEAR(c.z, 10.0f, 1e-4f);
    glm::vec3 upRight = cam->WorldToViewportPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 0.5f);
    EXPECT_GT(upRight.y, 0.5f);
    // The camera sits at z -10 looking along +z, so a point at z -20 is ten units behind it.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0.0f) << "behind must read negative";
}

TEST_F(CameraProjection, TurnedAroundTheCameraSeesMinusZ) {
    cam->transform().SetEulerAngles({0, 180, 0});
    EXPECT_GT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, 5}).z, 0.0f);
    // +x is now on the left of the picture.
    EXPECT_LT(cam->WorldToViewportPoint({1, 0, -5}).x, 0.5f);
}

TEST_F(CameraProjection, ScreenPointsArePixelsFromTheTopLeft) {
    cam->transform().SetPosition({0, 0, -10});
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 0}).y, 200.0f) << "up in the world is up on screen";
}

TEST_F(CameraProjection, FieldOfViewIsVertical) {
    cam->fieldOfView = 90.0f;
    cam->transform().SetPosition({0, 0, -1});
    // At depth 1 with a 90° vertical view, y = 1 is the top edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 1, 0}).y, 1.0f, 1e-4f);
    // The half height at depth 1 is tan(45°) = 1, and aspect 2 makes the half width 2, so x = 2 is
    // the right edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({2, 0, 0}).x, 1.0f, 1e-4f) << "aspect 2 widens x";
}

TEST_F(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    cam->transform().SetPosition({0, 0, -10});
    // Depth must not matter here: the points lie 40 and 13 units away, yet the edges stay at 5 up
    // and 5 * 2 = 10 across.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 30}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 0, 3}).x, 1.0f, 1e-4f);
    Ray r = cam->ScreenPointToRay({0, 0});
    EXPECT_NEAR(glm::dot(r.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f) << "parallel rays";
}

TEST_F(CameraProjection, SmallerRectMapsViewportIntoItsPartOfTheScreen) {
    // The right half of the screen is 400 by 400 pixels, hence aspect 1, and the viewport's top
    // left corner lands at pixel (400, 0).
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    glm::vec3 s = cam->ViewportToScreenPoint({0.0f, 1.0f, 1.0f});
    EXPECT_NEAR(s.x, 400.0f, 1e-3f);
    EXPECT_NEAR(s.y, 0.0f, 1e-3f);
    EXPECT_NEAR(cam->Aspect(), 1.0f, 1e-5f);
}

// Any on-screen point projects back onto the ray through its pixel, at its depth.
RC_GTEST_FIXTURE_PROP(CameraFixture, ScreenRayAndViewportPointInvertProjection, ()) {
    cam->transform().SetPosition({1, 4, -6});
    cam->transform().SetEulerAngles({float(*rc::gen::inRange(0, 60)), float(*rc::gen::inRange(0, 360)), 0});
    cam->orthographic = *rc::gen::arbitrary<bool>();
    // Upper bounds are exclusive, so x and y run from 0.05 to 0.94 and depth from 1 to 79, which
    // keeps points off the edges and in front of the camera.
    glm::vec3 vp{*rc::gen::inRange(5, 95) / 100.0f, *rc::gen::inRange(5, 95) / 100.0f, float(*rc::gen::inRange(1, 80))};
    glm::vec3 world = cam->ViewportToWorldPoint(vp);
    glm::vec3 back = cam->WorldToViewportPoint(world);
    // The allowed error grows with depth, as float error does: 0.004 at depth 1, 0.16 at depth 79.
    RC_ASSERT(glm::length(back - vp) < 2e-3f * (1.0f + vp.z));
    glm::vec3 screen = cam->ViewportToScreenPoint(vp);
    Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
    glm::vec3 toPoint = world - ray.origin;
    // The cross product of two unit vectors has the length of the sine of their angle. It is also
    // near zero for opposite directions, so the dot product below must rule out a point behind the
    // ray.
    RC_ASSERT(glm::length(glm::cross(glm::normalize(toPoint), ray.direction)) < 1e-3f);
    RC_ASSERT(glm::dot(toPoint, ray.direction) > 0.0f);
}

} // namespace
} // namespace engine
