/*
 * Drives a vertical scroll list with simulated touches and checks what it draws, which row it
 * clicks and where its content comes to rest. The fixture builds the list and steps once, so a
 * draw list exists before a test body starts. Touches go into Input, take effect over the
 * following Step, and show up in the content's anchored position, the clicked list and the
 * canvas's vertices. Anchored y grows as the finger moves up, from 0 at the top to 700 at the
 * bottom (1000 of content less 300 of viewport).
 */
#include "UiFixture.h"

#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {

/// A 300-unit-high viewport (screen y 490..790) over a column of ten 100-unit rows.
class ScrollFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiImage* viewportImage = Box("View", nullptr, {400, 300});
        viewport = &viewportImage->gameObject();
        viewport->AddComponent<RectMask>();
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // With no glide after release, the content rests where the drag left it, so tests can
        // compare distances.
        scroll->inertia = false;
        content = Element("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000});
        auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
        column->childControlWidth = true;
        column->childForceExpandWidth = true;
        scroll->content.Reset(content);
        for (int i = 0; i < 10; ++i) {
            UiImage* row = Box("Row" + std::to_string(i), &content->gameObject(), {100, 100});
            // The 0.1 step in red gives a row its identity: DrawnRows finds it again by vertex
            // colour.
            row->color = Color(0.1f * i, 0, 0, 1);
            rows.push_back(row);
            auto* b = row->gameObject().AddComponent<Button>();
            // i is captured by value because the loop variable is gone by the time a click
            // arrives.
            subs.push_back(b->onClick.Subscribe([this, i] { clicked.push_back(i); }));
        }
        w.Step();
    }

    /// Indices of rows that have quads in the canvas's draw list.
    std::vector<int> DrawnRows() {
        std::vector<int> out;
        const DrawList2D& list = canvas->DrawList();
        for (int i = 0; i < 10; ++i) {
            glm::vec4 c = rows[i]->color.ToVec4();
            for (auto& v : list.vertices)
                if (glm::all(glm::epsilonEqual(v.color, c, 1e-4f)) && v.color.x == c.x) {
                    out.push_back(i);
                    break;
                }
        }
        return out;
    }

    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        input->PointerDown(0, from);
        w.Step();
        for (int s = 1; s <= steps; ++s) {
            // The float cast keeps s / steps from being cut to 0; at s == steps the move lands on
            // the end point.
            input->PointerMove(0, from + (to - from) * (float(s) / steps));
            w.Step();
        }
        input->PointerUp(0, to);
        w.Step();
    }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<UiImage*> rows;
    std::vector<int> clicked;
    std::vector<Subscription> subs;
};

using Scrolling = ScrollFixture;

TEST_F(Scrolling, OnlyRowsInsideTheViewportAreDrawnAndHit) {
    EXPECT_EQ(DrawnRows(), (std::vector<int>{0, 1, 2}));
    const DrawList2D& list = canvas->DrawList();
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands.back().clip, glm::vec4(160, 490, 400, 300));
    // Row 3 lies below the viewport at y 790..890: clipped rows take no touches.
    Tap({360, 840});
    EXPECT_TRUE(clicked.empty());
    Tap({360, 740});
    EXPECT_EQ(clicked, std::vector<int>{2});
    // The list reaches the renderer's queue by the Render stage.
    std::size_t submitted = 0;
    auto probe = w->AddHook(Stage::Render, 0, [&] { submitted = RenderQueue::Of(w.world()).Lists2D().size(); });
    w.Step();
    EXPECT_EQ(submitted, 1u);
}

TEST_F(Scrolling, DraggingScrollsWithoutClickingTheRowUnderTheFinger) {
    // The content follows the finger by 200, so the release at y 540 is still over row 2, where
    // the press began. Position alone would make this a click.
    Drag({360, 740}, {360, 540});
    EXPECT_TRUE(clicked.empty()) << "a drag cancels the press on the row";
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 0.5f);
    EXPECT_EQ(DrawnRows(), (std::vector<int>{2, 3, 4}));
    // 740 is 250 below the viewport's top; with 200 scrolled away that is 450 into the content,
    // which is row 4.
    Tap({360, 740});
    EXPECT_EQ(clicked, std::vector<int>{4});
}

TEST_F(Scrolling, ElasticContentSpringsBackAndClampedContentStops) {
    Drag({360, 540}, {360, 740}); // pull down past the top
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "rubber band resists";
    w.StepSeconds(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);

    scroll->movementType = MovementType::Clamped;
    Drag({360, 790}, {360, 40}, 10); // 750 units: past the bottom
    EXPECT_NEAR(content->AnchoredPosition().y, 700.0f, 0.5f);
}

TEST_F(Scrolling, InertiaKeepsAFlickGoingThenStops) {
    scroll->inertia = true;
    Drag({360, 740}, {360, 640}, 2);
    float released = content->AnchoredPosition().y;
    w.Step(10);
    float glided = content->AnchoredPosition().y;
    EXPECT_GT(glided, released + 1.0f);
    w.StepSeconds(5.0);
    // Compared exactly, so the velocity has to reach zero and not just decay towards it.
    EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
    EXPECT_LE(content->AnchoredPosition().y, 700.5f);
}

} // namespace engine::test
