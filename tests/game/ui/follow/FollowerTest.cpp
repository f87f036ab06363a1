/*
 * Checks how UI badges follow objects in the world: where they are placed, when they are hidden,
 * how they return to the pool and how they scale. The fixture replaces the camera with a simple
 * projection, so each expected pixel can be worked out by hand. Tests move or destroy the target,
 * step the world, and read the follower's rectangle. A last test covers the emoji picture, which
 * needs only the world from the fixture.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "src/core/PoolObjects.h"
#include "src/ui/follow/EmojiUI.h"
#include "src/ui/follow/TransformFollowerManager.h"
#include "src/ui/follow/TransformFollowerUI.h"
#include "src/ui/follow/UIFollowPoint.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using BrivoExtension::Common::PoolObjects;

namespace {

/// A 1280×720 screen looking down +z from the origin (10 px a unit, in front when z > 0), the
/// pool, and a follower template with a follow point on a fish.
class Followers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    Followers() {
        engine::TweenRunner::Of(w.world());
        ui = &engine::UiSystem::Of(w.world());
        ui->SetScreenSize({1280, 720});
        // Screen y runs against world y, and z is passed through as the depth. The fish at (5, 2,
        // 10) lands at 640 + 50 = 690 and 360 - 20 = 340.
        ui->SetWorldToScreen([](const glm::vec3& p) { return glm::vec3(640 + p.x * 10, 360 - p.y * 10, p.z); });
        w->CreateObject("Pool")->AddComponent<PoolObjects>();
        auto tpl = std::make_unique<engine::GameObject>("Badge");
        // Switched off before the world adopts it, so the template itself is not an active badge
        // on the screen.
        tpl->SetActive(false);
        tpl->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
        tpl->AddComponent<engine::UiImage>();
        // The world takes ownership of the template here; prefab only points into it.
        prefab = w->Adopt(std::move(tpl))->AddComponent<TransformFollowerUI>();
        fish = w->CreateObject("Fish");
        fish->transform().SetPosition({5, 2, 10});
        point = fish->AddComponent<UIFollowPoint<TransformFollowerUI>>();
        point->followerPrefab.Reset(prefab);
    }

    static glm::vec2 OnScreen(TransformFollowerUI* f) { return f->rect->ScreenCenter(); }
    // Reads the culling state of the rectangle, which the tests compare with the follower's own
    // IsShown.
    static bool Drawn(TransformFollowerUI* f) { return !f->rect->Culled(); }

    engine::test::TestWorld w;
    engine::UiSystem* ui = nullptr;
    TransformFollowerUI* prefab = nullptr;
    engine::GameObject* fish = nullptr;
    UIFollowPoint<TransformFollowerUI>* point = nullptr;
};

TEST_F(Followers, AFollowerTracksItsMovingTargetInTheSameFrame) {
    TransformFollowerUI* f = point->Follower();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(point->Follower(), f) << "asked again, the same follower";
    w.Step();
    EXPECT_TRUE(Drawn(f));
    EXPECT_NEAR(OnScreen(f).x, 690, 0.01f);
    EXPECT_NEAR(OnScreen(f).y, 340, 0.01f);

    // Moves the fish in LateUpdate, so a follower placed any earlier in the frame would still show
    // the old spot. The new one is 640 - 300 = 340 and 360 + 100 = 460, expected after a single
    // step.
    struct Swim : engine::Component {
        void LateUpdate() override { transform().SetPosition({-30, -10, 10}); }
    };
    fish->AddComponent<Swim>();
    w.Step();
    EXPECT_NEAR(OnScreen(f).x, 340, 0.01f) << "placed after the move, not a frame late";
    EXPECT_NEAR(OnScreen(f).y, 460, 0.01f);
}

TEST_F(Followers, AFollowerHidesOffScreenAndBehindTheCameraAndComesBack) {
    TransformFollowerUI* f = point->Follower();
    struct Case {
        glm::vec3 at;
        bool drawn;
    };
    // On a 1280x720 screen x = 70 projects to 1340, past the right edge, and y = 40 to -40, past
    // the other axis. The point at z = -1 projects to the centre, so only its depth can hide it.
    // (60, -30) gives 1240 and 660, still inside. The visible cases come last, to prove that a
    // hidden follower returns.
    for (const Case& c : {Case{{70, 0, 10}, false}, Case{{0, 40, 10}, false}, Case{{0, 0, -1}, false},
                          Case{{60, -30, 10}, true}, Case{{0, 0, 10}, true}}) {
        fish->transform().SetPosition(c.at);
        w.Step();
        EXPECT_EQ(Drawn(f), c.drawn) << c.at.x << "," << c.at.y << "," << c.at.z;
        EXPECT_EQ(f->IsShown(), c.drawn);
    }
}

TEST_F(Followers, AFollowerWhoseTargetIsGoneHidesInsteadOfParking) {
    engine::GameObject* buoy = w->CreateObject("Buoy");
    buoy->transform().SetPosition({1, 1, 10});
    TransformFollowerUI* live = TransformFollowerManager::Ensure(w.world()).SpawnControlPositionUI(prefab, *buoy);
    TransformFollowerUI* remembered = TransformFollowerManager::Ins()->SpawnControlPositionUI(prefab, *buoy);
    // Both followers share the template and the target, so this flag alone accounts for their
    // different ends.
    remembered->notFollowByTransform = true;
    w.Step();
    // Seen first, so that its absence later is due to the lost target.
    ASSERT_TRUE(Drawn(live));
    w->Destroy(buoy);
    w.Step(2);
    EXPECT_FALSE(Drawn(live)) << "no target, nothing to point at";
    EXPECT_TRUE(Drawn(remembered)) << "one that keeps the remembered position stays there";
    // The buoy stood at x = 1, and 640 + 10 = 650 is kept after it is gone.
    EXPECT_NEAR(OnScreen(remembered).x, 650, 0.01f);
}

TEST_F(Followers, TheFollowPointHidesShowsAndTakesItsFollowerAlong) {
    point->DestroyFollower(); // none yet: nothing happens
    EXPECT_FALSE(point->HasFollower());
    TransformFollowerUI* f = point->Follower();
    w.Step();
    ASSERT_TRUE(Drawn(f));
    fish->SetActive(false);
    w.Step();
    EXPECT_FALSE(Drawn(f));
    fish->SetActive(true);
    w.Step();
    EXPECT_TRUE(Drawn(f));

    point->DestroyFollower();
    EXPECT_FALSE(point->HasFollower());
    // The pool is asked by the template's object name, set in the fixture.
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Badge"), 1u) << "back in the pool";
    EXPECT_EQ(point->Follower(), f) << "and handed out again";

    // The plain pointer cannot tell that its object is gone, while the Ref turns false. From here
    // on f must not be used.
    engine::Ref<TransformFollowerUI> ref(f);
    w->Destroy(fish);
    w.Step();
    EXPECT_FALSE(ref) << "destroyed with its anchor";
}

TEST_F(Followers, AFollowerGrowsWhileItsOwnerIsInUseAndShrinksBack) {
    TransformFollowerUI* f = point->Follower();
    f->ScaleUp();
    // The extra 0.05 s takes the clock past the end of the scaling, so the final size is read and
    // not one on the way.
    w.StepSeconds(TransformFollowerUI::kScaleTime + 0.05);
    EXPECT_NEAR(f->transform().LocalScale().x, TransformFollowerUI::kScaleUp, 1e-3);
    f->ScaleDown();
    w.StepSeconds(TransformFollowerUI::kScaleTime + 0.05);
    EXPECT_NEAR(f->transform().LocalScale().x, 1.0f, 1e-3);
    // The angle is measured in degrees from the right-hand axis, so straight up, (0, 1), is 90.
    EXPECT_NEAR(TransformFollowerUI::GetRightZAngle({0, 1}), 90.0f, 1e-3);
}

TEST_F(Followers, AnEmojiOutsideTheListLeavesThePictureAlone) {
    engine::GameObject* g = w->CreateObject("Emoji");
    auto* img = g->AddComponent<engine::UiImage>();
    auto* emoji = g->AddComponent<EmojiUI>();
    emoji->emojiImage.Reset(img);
    // Two entries make 0 and 1 the valid indexes; 2 is the first one past the end and -1 lies
    // before the start.
    emoji->emojiSprites = {"icons/star", "icons/check"};
    emoji->SetEmoji(1);
    // A valid change comes first, so the unchanged name at the end shows that the bad indexes were
    // ignored.
    EXPECT_EQ(img->SpriteName(), "icons/check");
    emoji->SetEmoji(2);
    emoji->SetEmoji(-1);
    EXPECT_EQ(img->SpriteName(), "icons/check");
}

} // namespace
