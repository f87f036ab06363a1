/*
 * Tests how a camera brain picks one of two virtual cameras and moves the real camera to its view.
 * The fixture builds a small world with a main camera, a target and two virtual cameras that
 * follow and face it, with only the first enabled. Tests switch cameras or move the target, step
 * the world by fixed amounts of time and compare positions.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* c = w->CreateObject("Main Camera");
        c->AddComponent<Camera>();
        brain = c->AddComponent<CameraBrain>();
        brain->defaultBlend = 1.0f;
        target = w->CreateObject("Target");
        a = Virtual("A", {0, 10, -10});
        b = Virtual("B", {10, 0, 0});
        // Leaves a as the only candidate, so each test starts with a known live camera.
        b->SetEnabled(false);
    }
    VirtualCamera* Virtual(const char* name, glm::vec3 offset) {
        auto* v = w->CreateObject(name)->AddComponent<VirtualCamera>();
        v->follow = target;
        v->lookAt = target;
        v->followOffset = offset;
        // Without damping a camera reaches its place in one step, so tests can compare exact
        // positions.
        v->damping = {0, 0, 0};
        v->lookAtDamping = 0;
        return v;
    }
    glm::vec3 CameraPos() { return brain->transform().Position(); }

    test::TestWorld w{0.1f};
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

using CameraRigBlending = RigFixture;

TEST_F(CameraRigBlending, BrainTakesTheLiveCameraPoseAndAimsAtTheTarget) {
    target->transform().SetPosition({3, 0, 0});
    w.Step();
    // The target at (3, 0, 0) plus the offset (0, 10, -10) gives (3, 10, -10). Looking back from
    // there to the target gives the direction (0, -10, 10).
    EXPECT_NEAR(glm::distance(CameraPos(), glm::vec3(3, 10, -10)), 0.0f, 1e-4f);
    glm::vec3 fwd = brain->transform().Forward();
    EXPECT_NEAR(glm::dot(fwd, glm::normalize(glm::vec3(0, -10, 10))), 1.0f, 1e-4f);
}

TEST_F(CameraRigBlending, SwitchingBlendsFromTheOldViewOverTheDefaultTime) {
    // Gives the brain a view from a, which the blend then starts from.
    w.Step();
    a->SetEnabled(false);
    b->SetEnabled(true);
    w.StepSeconds(0.5);
    ASSERT_TRUE(brain->IsBlending());
    glm::vec3 mid = CameraPos();
    glm::vec3 from{0, 10, -10}, to{10, 0, 0};
    // Halfway between the two positions is (5, 5, -5).
    EXPECT_NEAR(glm::distance(mid, (from + to) * 0.5f), 0.0f, 0.05f) << "ease in-out is halfway at half time";
    // Brings the total to 1.1 seconds, just past the blend time of 1.
    w.StepSeconds(0.6);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(CameraPos(), to), 0.0f, 1e-4f);
}

TEST_F(CameraRigBlending, HigherPriorityWinsAndTheLatestEnabledBreaksTies) {
    w.Step();
    b->SetEnabled(true);
    EXPECT_TRUE(b->IsLive()) << "enabled last";
    // Giving b priority 5 hands the live role back to a, which keeps its default. No step is
    // needed for the change to show.
    b->priority = 5;
    EXPECT_TRUE(a->IsLive());
}

TEST_F(CameraRigBlending, ZeroBlendCutsAndDampingLags) {
    brain->defaultBlend = 0.0f;
    w.Step();
    a->SetEnabled(false);
    b->SetEnabled(true);
    b->damping = {1, 1, 1};
    w.Step();
    EXPECT_NEAR(glm::distance(CameraPos(), glm::vec3(10, 0, 0)), 0.0f, 1e-4f) << "a new live camera starts on target";
    // The offset of b has no z part, so the camera's z shows directly how far it has followed the
    // target towards 10.
    target->transform().SetPosition({0, 0, 10});
    w.Step();
    float moved = CameraPos().z;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 10.0f);
    w.StepSeconds(1.0);
    // At 95% the camera is at 9.5, which is 0.5 short and within the tolerance of 0.6.
    EXPECT_NEAR(CameraPos().z, 10.0f, 0.6f) << "about 95% after the damping time";
}

TEST_F(CameraRigBlending, ManualUpdateLeavesTheCameraAloneUntilCalled) {
    brain->manualUpdate = true;
    w.Step();
    // The world has stepped, yet the camera is still at the origin because the brain now waits for
    // an explicit call.
    EXPECT_EQ(CameraPos(), glm::vec3(0.0f));
    brain->ManualUpdate();
    EXPECT_NEAR(glm::distance(CameraPos(), glm::vec3(0, 10, -10)), 0.0f, 1e-4f);
}

} // namespace
} // namespace engine
