/*
 * Checks that a UI label tracks an object in the world and hides when there is nothing to point
 * at. The tests supply their own world-to-screen function, whose z result carries the depth, so
 * expected positions can be worked out by hand. Each check follows a Step, which is when the label
 * is placed, shown or hidden.
 */
#include "UiFixture.h"

#include "engine/ui/WorldAnchor.h"

namespace engine::test {

class WorldAnchorFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A camera looking down +z from the origin: 10 px per unit, in front when z > 0.
        ui->SetWorldToScreen([](const glm::vec3& p) { return glm::vec3(360 + p.x * 10, 640 - p.y * 10, p.z); });
        target = w->CreateObject("Fish");
        target->transform().SetPosition({5, 2, 10});
        UiImage* ring = Box("Ring", nullptr, {40, 40});
        label = ring->gameObject().AddComponent<WorldAnchor>();
        label->target.Reset(target);
    }
    GameObject* target = nullptr;
    WorldAnchor* label = nullptr;
};

using WorldAnchoring = WorldAnchorFixture;

TEST_F(WorldAnchoring, LabelFollowsItsTargetInTheSameFrame) {
    w.Step();
    EXPECT_TRUE(label->IsShown());
    // 360 + 5 * 10 = 410 across and 640 - 2 * 10 = 620 down.
    EXPECT_NEAR(label->GetComponent<RectTransform>()->ScreenCenter().x, 410, 0.01f);
    EXPECT_NEAR(label->GetComponent<RectTransform>()->ScreenCenter().y, 620, 0.01f);

    // Moved during the frame's updates: placed after them, with no frame of lag.
    struct Mover : Component {
        void LateUpdate() override { transform().SetPosition({-3, -4, 10}); }
    };
    target->AddComponent<Mover>();
    ui->SetScreenSize({1080, 1920}); // a different canvas scale changes nothing on screen
    ui->SetWorldToScreen([](const glm::vec3& p) { return glm::vec3(540 + p.x * 10, 960 - p.y * 10, p.z); });
    w.Step();
    glm::vec2 c = label->GetComponent<RectTransform>()->ScreenCenter();
    // The position set in LateUpdate, not the old one, gives 540 - 30 = 510 and 960 + 40 = 1000.
    EXPECT_NEAR(c.x, 510, 0.01f);
    EXPECT_NEAR(c.y, 1000, 0.01f);
    // The label's one image is a single quad of four vertices.
    EXPECT_EQ(canvas->DrawList().vertices.size(), 4u);
}

TEST_F(WorldAnchoring, LabelHidesBehindTheCameraAndWhenTheTargetIsGone) {
    w.Step();
    target->transform().SetPosition({0, 0, -5});
    w.Step();
    EXPECT_FALSE(label->IsShown());
    EXPECT_TRUE(canvas->DrawList().vertices.empty());
    // x and y of 0 project to exactly this point, so the label would be hit here if it were still
    // shown.
    EXPECT_TRUE(events->RaycastAll({360, 640}).empty()) << "a hidden label takes no touches";

    target->transform().SetPosition({0, 0, 5});
    w.Step();
    EXPECT_TRUE(label->IsShown());
    EXPECT_EQ(canvas->DrawList().vertices.size(), 4u);

    w->Destroy(target);
    w.Step(2);
    EXPECT_FALSE(label->IsShown());
    EXPECT_TRUE(canvas->DrawList().vertices.empty());
    // Hiding leaves the object's own active flag alone.
    EXPECT_TRUE(label->gameObject().ActiveSelf()) << "the element stays, ready for a new target";
}

} // namespace engine::test
