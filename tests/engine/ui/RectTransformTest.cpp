/*
 * Checks where anchored rectangles end up when the screen, the UI scale, the pivot, the parent or
 * the transform changes. Tests place an element by anchors, pivot, size and offset, mostly step
 * the world to lay it out, and compare its bounds in screen pixels. Offsets and sizes are in
 * canvas units with y pointing up, while the bounds hold left, top, right and bottom with y
 * pointing down. The anchor test runs once for each listed screen.
 */
#include "UiFixture.h"

namespace engine::test {

namespace {

struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    float scale; // expected canvas scale
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Scales are relative to 720 by 1280: 1080 / 720 gives 1.5 for the large portrait, while the
// landscape screen uses its height, 1080 / 1280, or about 0.84.
const ScreenCase kScreens[] = {
    {"reference portrait", {720, 1280}, 1.0f},
    {"large portrait matches width", {1080, 1920}, 1.5f},
    {"landscape matches height", {1920, 1080}, 1080.0f / 1280.0f},
};

} // namespace

class AnchorsUnderScreenSizes : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AnchorsUnderScreenSizes, CornerAndStretchedElementsFollowTheScreen) {
    const ScreenCase& c = GetParam();
    ui->SetScreenSize(c.screen);
    // Top-right badge: pivot at its own top-right, 10 units in from the corner.
    RectTransform* badge = Element("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
    // Full-screen panel inset by 20 units on every side.
    RectTransform* panel = Element("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40});
    w.Step();

    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    // Turns canvas units into pixels. On the large portrait screen the 10-unit margin is 15
    // pixels, so the badge's right edge is at 1065.
    float s = c.scale;
    glm::vec4 b = ScreenBounds(*badge);
    EXPECT_NEAR(b.z, c.screen.x - 10 * s, 0.01f);
    EXPECT_NEAR(b.y, 10 * s, 0.01f);
    EXPECT_NEAR(b.z - b.x, 100 * s, 0.01f);
    EXPECT_NEAR(b.w - b.y, 50 * s, 0.01f);

    glm::vec4 p = ScreenBounds(*panel);
    EXPECT_NEAR(p.x, 20 * s, 0.01f);
    EXPECT_NEAR(p.y, 20 * s, 0.01f);
    EXPECT_NEAR(p.z, c.screen.x - 20 * s, 0.01f);
    EXPECT_NEAR(p.w, c.screen.y - 20 * s, 0.01f);
    // Size stays in canvas units: 1080 / 1.5 - 40 = 680 on the large portrait screen.
    EXPECT_NEAR(panel->Size().x, c.screen.x / s - 40, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorsUnderScreenSizes, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest allows only letters, digits and underscores in these names, so spaces must be
    // replaced. The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

using RectLayout = UiFixture;

TEST_F(RectLayout, ScreenResizeKeepsAnchoredPositionOfCornerElement) {
    RectTransform* badge = Element("Badge", nullptr, {0, 1}, {0, 1}, {0, 1}, {80, 80}, {30, -40});
    w.Step();
    // Twice the reference size in both directions, so the scale is 2 and the offset of (30, -40)
    // units lands at 60 and 80 pixels, although the offset itself is unchanged.
    ui->SetScreenSize({1440, 2560});
    w.Step();
    EXPECT_EQ(badge->AnchoredPosition(), glm::vec2(30, -40));
    glm::vec4 b = ScreenBounds(*badge);
    EXPECT_NEAR(b.x, 60, 0.01f);
    EXPECT_NEAR(b.y, 80, 0.01f);
}

TEST_F(RectLayout, PivotChangeKeepingPositionLeavesTheRectWhereItWas) {
    RectTransform* rt = Element("Icon", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {15, 25});
    // A scale other than 1 makes the pivot correction depend on it; an unscaled correction would
    // shift the rect here.
    rt->transform().SetLocalScale({2, 2, 1});
    w.Step();
    glm::vec4 before = ScreenBounds(*rt);

    rt->SetPivotKeepingPosition({0.5f, 0.2f});
    glm::vec4 kept = ScreenBounds(*rt);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(kept[i], before[i], 0.01f) << i;

    rt->SetPivot({0.5f, 0.5f}); // plain pivot change moves the rect around the same point
    glm::vec4 moved = ScreenBounds(*rt);
    // The pivot rises by 0.3 of the height of 60 at scale 2. As its point stays put, the rect
    // moves 36 pixels down, which is a larger y on screen.
    EXPECT_NEAR(moved.y - kept.y, 0.3f * 60 * 2, 0.01f);
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* parent = Element("Parent", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    RectTransform* rt = Element("Child", &parent->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {50, 50}, {-40, 40});
    w.Step();
    // What a tween does: move the Transform directly.
    glm::vec3 lp = rt->transform().LocalPosition();
    rt->transform().SetLocalPosition(lp + glm::vec3(5, -7, 0));
    // Read before any step: the offset has to follow the transform at once, from (-40, 40) to
    // (-35, 33). The check after the step shows that layout does not put the old offset back.
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-35, 33));
    w.Step();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-35, 33));

    // A later parent resize keeps the element at its anchored offset from the corner.
    parent->SetSizeDelta({-100, -100});
    w.Step();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-35, 33));
    glm::vec4 b = ScreenBounds(*rt);
    // The parent shrinks by 100 around its centre, so its right edge is at 670. The child's centre
    // is 35 left of that, and half its width brings its right edge to 660.
    EXPECT_NEAR(b.z, 720 - 50 - 35 + 25, 0.01f);
}

TEST_F(RectLayout, UiScaleSettingIsClampedAndScalesEveryElement) {
    RectTransform* rt = Element("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    struct Case {
        float percent, expectedPercent;
    } cases[] = {{150, 150}, {300, 200}, {50, 75}, {100, 100}};
    for (auto c : cases) {
        ui->SetUiScalePercent(c.percent);
        w.Step();
        EXPECT_FLOAT_EQ(ui->UiScalePercent(), c.expectedPercent);
        glm::vec4 b = ScreenBounds(*rt);
        // The box is 100 units wide and the canvas scale is otherwise 1, so its width in pixels
        // equals the percentage.
        EXPECT_NEAR(b.z - b.x, c.expectedPercent, 0.01f) << c.percent;
    }
}

TEST_F(RectLayout, DisabledCanvasDrawsNothingAndSortOrderDecidesListOrder) {
    Box("A", nullptr, {10, 10});
    GameObject* top = w->CreateObject("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortOrder = 5;
    // Higher than the order of the canvas created later, so the later one must come first in the
    // list: the sort order decides, not the order of creation.
    canvas->sortOrder = 10;
    auto roots = ui->RootCanvases();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], topCanvas);
    canvas->SetEnabled(false);
    EXPECT_EQ(ui->RootCanvases().size(), 1u);
}

} // namespace engine::test
