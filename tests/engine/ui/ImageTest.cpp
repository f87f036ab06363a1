/*
 * Measures the geometry that images produce and the order and places in which a canvas draws them.
 * Some tests fill a mesh directly and look at its quads, with two helpers that add up their area.
 * Others step the world first and then read the canvas's vertices, the hit order or the screen
 * bounds that a layout group has set.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

#include <cmath>

namespace engine::test {

namespace {

float QuadArea(const UiQuad& q) {
    // Two triangles (0,1,2) and (0,2,3); a degenerate fourth corner adds nothing.
    auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // Half the cross product of two edges. Taking the absolute value makes the result
        // independent of the winding direction.
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    return tri(q.pos[0], q.pos[1], q.pos[2]) + tri(q.pos[0], q.pos[2], q.pos[3]);
}

// Overlapping quads are counted twice, so a sum that matches the expected share also speaks
// against overlaps.
float MeshArea(const UiMesh& m) {
    float a = 0;
    for (auto& q : m.quads)
        a += QuadArea(q);
    return a;
}

} // namespace

using ImageDrawing = UiFixture;

TEST_F(ImageDrawing, FilledImagesCoverTheirShareOfTheRect) {
    UiImage* img = Box("Ring", nullptr, {200, 100});
    img->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        float amount;
        int origin;
    } cases[] = {
        {FillMethod::Radial360, 0.1f, 0},  {FillMethod::Radial360, 0.25f, 2}, {FillMethod::Radial360, 0.6f, 1},
        {FillMethod::Radial360, 0.99f, 3}, {FillMethod::Radial360, 1.0f, 0},  {FillMethod::Horizontal, 0.3f, 1},
        {FillMethod::Vertical, 0.75f, 0},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        // A fresh mesh for each case keeps quads of the previous one out of the sum.
        UiMesh mesh;
        img->Populate(mesh);
        // Radial shares equal angle, not area, except at the symmetric quarter points.
        float expected = 200 * 100 * c.amount;
        if (c.method != FillMethod::Radial360 || c.amount == 0.25f || c.amount == 1.0f)
            EXPECT_NEAR(MeshArea(mesh), expected, 1.0f) << int(c.method) << " " << c.amount;
        else
            EXPECT_GT(MeshArea(mesh), 0.0f);
    }
    // An empty fill must give no quads at all, not quads without area.
    img->fillAmount = 0;
    UiMesh empty;
    img->Populate(empty);
    EXPECT_TRUE(empty.quads.empty());
}

TEST_F(ImageDrawing, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    UiImage* img = Box("Ring", nullptr, {100, 100});
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2; // top
    img->fillAmount = 0.25f;
    UiMesh mesh;
    img->Populate(mesh);
    // A clockwise quarter from the top covers the top-right quadrant only.
    for (auto& q : mesh.quads)
        for (auto& p : q.pos) {
            // Positions are relative to the centre of the rect with y pointing up, so the
            // top-right quadrant is where both are at least zero. The small margin allows for
            // rounding.
            EXPECT_GE(p.x, -0.01f);
            EXPECT_GE(p.y, -0.01f);
        }
}

TEST_F(ImageDrawing, SlicedSpriteKeepsCornersAndNativeSizeUsesPixels) {
    Image pic(64, 32);
    // The picture is 64 by 32 with a border of 8 on each side, which cuts it into three columns
    // and three rows, hence the nine quads.
    SpriteStore::Instance().AddImage("test/panel", pic, {8, 8, 8, 8});
    UiImage* img = Box("Panel", nullptr, {300, 200});
    img->SetSpriteName("test/panel");
    img->type = ImageType::Sliced;
    UiMesh mesh;
    img->Populate(mesh);
    ASSERT_EQ(mesh.quads.size(), 9u);
    const UiQuad& corner = mesh.quads.front(); // top-left
    // The corner stays 8 units wide although the panel is 300 wide. Its texture share is 8 of 64
    // across and 8 of 32 down.
    EXPECT_FLOAT_EQ(corner.pos[1].x - corner.pos[0].x, 8);
    EXPECT_FLOAT_EQ(corner.uv[1].x, 8.0f / 64);
    EXPECT_FLOAT_EQ(corner.uv[2].y, 8.0f / 32);

    img->SetNativeSize();
    EXPECT_EQ(img->Rect()->Size(), glm::vec2(64, 32));

    // No image was added under this name.
    img->SetSpriteName("test/missing");
    UiMesh plain;
    img->Populate(plain);
    EXPECT_EQ(plain.quads.size(), 1u) << "a missing sprite draws as a plain rectangle";
}

TEST_F(ImageDrawing, CanvasGroupAlphaMultipliesDownTheTree) {
    // Has a group but no image, so the four vertices counted below all come from the icon.
    RectTransform* panel = Element("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    UiImage* icon = Box("Icon", &panel->gameObject(), {10, 10});
    icon->color = Color(1, 1, 1, 0.5f);
    auto* inner = icon->gameObject().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    w.Step();
    ASSERT_EQ(canvas->DrawList().vertices.size(), 4u);
    // The icon's own 0.5 times its group's 0.5 times the panel's 0.5 gives 0.125. Ignoring the
    // parent groups drops the last factor and leaves 0.25.
    EXPECT_FLOAT_EQ(canvas->DrawList().vertices[0].color.a, 0.125f);
    inner->ignoreParentGroups = true;
    w.Step();
    EXPECT_FLOAT_EQ(canvas->DrawList().vertices[0].color.a, 0.25f);
}

TEST_F(ImageDrawing, ChildrenDrawOverParentsInHierarchyOrder) {
    UiImage* back = Box("Back", nullptr, {100, 100});
    back->color = Color(1, 0, 0, 1);
    UiImage* front = Box("Front", nullptr, {100, 100});
    front->color = Color(0, 1, 0, 1);
    UiImage* child = Box("Child", &back->gameObject(), {50, 50});
    child->color = Color(0, 0, 1, 1);
    w.Step();
    const auto& v = canvas->DrawList().vertices;
    // Each image adds four vertices, so indices 0, 4 and 8 are the first corners of the first,
    // second and third image drawn: a parent, then its child, then the next sibling.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[4].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(v[8].color, glm::vec4(0, 1, 0, 1));
    // And the top-most element answers first.
    auto hits = events->RaycastAll({360, 640});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, front);
    // As first sibling, front is drawn before back and its child, which leaves the child on top.
    // The new order counts at once, without a step.
    front->gameObject().transform().SetSiblingIndex(0);
    hits = events->RaycastAll({360, 640});
    EXPECT_EQ(hits[0].graphic, child);
}

TEST_F(ImageDrawing, LayoutGroupsPlaceChildrenInRowsAndGrids) {
    RectTransform* row = Element("Row", nullptr, {0, 1}, {0, 1}, {0, 1}, {500, 100});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    h->childAlignment = TextAnchor::MiddleLeft;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Box("I" + std::to_string(i), &row->gameObject(), {50, 40})->Rect());
    w.Step();
    for (int i = 0; i < 3; ++i) {
        glm::vec4 b = ScreenBounds(*items[i]);
        // The left padding is 10, and each item adds its width of 50 and the spacing of 20, giving
        // 10, 80 and 150.
        EXPECT_NEAR(b.x, 10 + i * 70, 0.01f) << i;
        EXPECT_NEAR(b.y, 30, 0.01f) << i; // (100 - 40) / 2
    }
    items[1]->gameObject().SetActive(false);
    w.Step();
    // The third item moves from 150 to the second item's place at 80.
    EXPECT_NEAR(ScreenBounds(*items[2]).x, 80, 0.01f) << "inactive children leave no gap";

    RectTransform* grid = Element("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {250, 400});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("C" + std::to_string(i), &grid->gameObject(), {1, 1})->Rect());
    w.Step();
    // Two cells and one gap take 210 of the 250 units, and a third column would need 320. Five
    // cells fill three rows, which take 3 * 50 + 2 * 10 = 170.
    EXPECT_EQ(g->PreferredSize(), glm::vec2(210, 170)) << "two columns fit in 250, three rows";
    // The fifth cell starts the third row, so its top is two rows and two gaps down: 2 * 60 = 120.
    glm::vec4 last = ScreenBounds(*cells[4]);
    EXPECT_NEAR(last.x, 0, 0.01f);
    EXPECT_NEAR(last.y, 120, 0.01f);
    // The box was created at 1 by 1, so this size comes from the group.
    EXPECT_EQ(cells[4]->Size(), glm::vec2(100, 50));
}

} // namespace engine::test
