/*
 * Covers scenery that blocks a camera's view of its target: it must turn see-through while in the
 * way and get its own look back afterwards. The fixture lays out one line of sight, and each test
 * steps the world so the fader can react, then reads the result from the leaves' material, which
 * the fader writes.
 */
#include "src/game/OccluderFader.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

/// A camera at the origin, a diver 10 units ahead, and a palm that can stand between them.
struct OccluderFaderTest : ::testing::Test {
    OccluderFaderTest() {
        diver = w->CreateObject("Diver");
        diver->transform().SetPosition({0, 0, 10});
        diver->AddComponent<engine::BoxCollider>(); // its own body never counts
        auto* camera = w->CreateObject("Camera");
        camera->transform().SetPosition({0, 1, 0});
        fader = camera->AddComponent<OccluderFader>();
        fader->target.Reset(diver);
        palm = w->CreateObject("Palm");
        palm->transform().SetPosition({0, 1, 5});
        palm->AddComponent<engine::BoxCollider>();
        // The collider is on the palm and the renderer on its child, so the fade has to reach from
        // one object to the other.
        leaves = w->CreateObject("Leaves", palm)->AddComponent<engine::MeshRenderer>();
        leaves->material.color.a = 1.0f;
    }

    engine::test::TestWorld w;
    engine::GameObject* diver = nullptr;
    engine::GameObject* palm = nullptr;
    OccluderFader* fader = nullptr;
    engine::MeshRenderer* leaves = nullptr;
};

} // namespace

TEST_F(OccluderFaderTest, SceneryInTheWayFadesWhileThereAndComesBackSolid) {
    w.Step(2);
    EXPECT_TRUE(leaves->material.transparent);
    EXPECT_FLOAT_EQ(leaves->material.color.a, fader->fadeAlpha);
    EXPECT_EQ(fader->FadedCount(), 1u);
    w.Step(5);
    EXPECT_FLOAT_EQ(leaves->material.color.a, fader->fadeAlpha) << "stays faded, not faded again and again";

    // At x = 6 the palm is well clear of the line of sight, which runs along x = 0.
    palm->transform().SetPosition({6, 1, 5});
    w.Step(2);
    EXPECT_FALSE(leaves->material.transparent);
    EXPECT_FLOAT_EQ(leaves->material.color.a, 1.0f);
    EXPECT_EQ(fader->FadedCount(), 0u);
}

TEST_F(OccluderFaderTest, SwitchingTheFaderOffLeavesNothingSeeThrough) {
    w.Step(2);
    ASSERT_TRUE(leaves->material.transparent);
    fader->gameObject().SetActive(false);
    // No step comes between switching off and these checks, so the material has to be restored
    // during the deactivation itself.
    EXPECT_FALSE(leaves->material.transparent);
    EXPECT_FLOAT_EQ(leaves->material.color.a, 1.0f);
}
