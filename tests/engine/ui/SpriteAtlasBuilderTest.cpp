/*
 * Builds small atlases from circles, rings, stars and cut-out shapes, then samples the resulting
 * texture to check them. Sprites are added to a builder, Build packs and paints them, and the
 * tests look them up by name in SpriteStore and their pixels in TextureStore. Both stores are
 * process-wide and outlive the builder, which is why the helpers can let it go out of scope and
 * still read the result.
 */
#include "engine/ui/SpriteAtlasBuilder.h"
#include "engine/render/TextureStore.h"

#include <gtest/gtest.h>

namespace engine {

namespace {

// Turns a point in the sprite's own cell into a texture pixel by interpolating between uv0 and
// uv1, then returns the fourth channel. In a 32x32 cell {16, 16} lands halfway between the two
// corners. Keep the point below the cell size, since a point on the far edge maps to the pixel
// just outside.
std::uint8_t AlphaAt(const Sprite& s, glm::vec2 cellPoint) {
    const Image* img = TextureStore::Instance().Get(s.texture);
    glm::vec2 uv = s.uv0 + (cellPoint / s.size) * (s.uv1 - s.uv0);
    return img->Pixel(int(uv.x * img->width), int(uv.y * img->height))[3];
}

} // namespace

TEST(SpriteAtlasBuilder, PacksShapesIntoOneTextureWithoutOverlap) {
    SpriteAtlasBuilder b;
    b.Add("t/dot", {32, 32}, {{SpriteAtlasBuilder::Circle({16, 16}, 10), Color::White()}});
    b.Add("t/ring", {40, 40}, {{SpriteAtlasBuilder::Ring({20, 20}, 15, 4), Color::White()}});
    b.Add("t/box", {16, 8}, {{SpriteAtlasBuilder::RoundedBox({8, 4}, {8, 4}, 0), Color::White()}}, {2, 2, 2, 2});
    auto sprites = b.Build("t/atlas");
    ASSERT_EQ(sprites.size(), 3u);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const Sprite &a = sprites[i], &c = sprites[j];
            // Two rectangles are disjoint if one ends before the other starts on either axis; <=
            // lets neighbours share an edge.
            bool apart = a.uv1.x <= c.uv0.x || c.uv1.x <= a.uv0.x || a.uv1.y <= c.uv0.y || c.uv1.y <= a.uv0.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << c.name;
        }
    const Sprite* dot = SpriteStore::Instance().Find("t/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->size, glm::vec2(32, 32));
    EXPECT_EQ(AlphaAt(*dot, {16, 16}), 255);
    // {1, 1} is about 21 from the centre, well outside the radius of 10.
    EXPECT_EQ(AlphaAt(*dot, {1, 1}), 0);
    const Sprite* ring = SpriteStore::Instance().Find("t/ring");
    EXPECT_EQ(AlphaAt(*ring, {20, 20}), 0) << "a ring is hollow";
    // {35, 20} is 15 from the centre, right on the ring's radius.
    EXPECT_EQ(AlphaAt(*ring, {35, 20}), 255);
    EXPECT_EQ(SpriteStore::Instance().Find("t/box")->border, glm::vec4(2, 2, 2, 2));
}

TEST(SpriteAtlasBuilder, TheSameCallsGiveTheSamePixels) {
    auto build = [] {
        SpriteAtlasBuilder b;
        b.Add("t/star", {64, 64}, {{SpriteAtlasBuilder::Star({32, 32}, 30, 13), Color{1.0f, 0.8f, 0.2f, 1}}});
        b.Add("t/cut", {64, 64},
              {{SpriteAtlasBuilder::Subtract(SpriteAtlasBuilder::Circle({32, 32}, 30),
                                             SpriteAtlasBuilder::Segment({10, 32}, {54, 32}, 8)),
                Color::White()}});
        b.Build("t/same");
        const Sprite* star = SpriteStore::Instance().Find("t/star");
        // The lambda returns the pixels by value, so the first result stays intact while the
        // second build reuses the same names.
        return TextureStore::Instance().Get(star->texture)->rgba;
    };
    const std::vector<std::uint8_t> first = build();
    EXPECT_EQ(build(), first);
    const Sprite* star = SpriteStore::Instance().Find("t/star");
    EXPECT_EQ(AlphaAt(*star, {32, 32}), 255);
    const Sprite* cut = SpriteStore::Instance().Find("t/cut");
    EXPECT_EQ(AlphaAt(*cut, {32, 32}), 0) << "the segment is cut out of the disc";
    // 20 above the centre is inside the disc of radius 30 but clear of the segment along y 32.
    EXPECT_EQ(AlphaAt(*cut, {32, 12}), 255);
}

// A painter may hand back pixels kept from an earlier paint; pixels of another size are not used.
TEST(SpriteAtlasBuilder, APainterSuppliesThePixelsOfTheSameLayoutOnly) {
    auto build = [](const SpriteAtlasBuilder::Painter& painter) {
        SpriteAtlasBuilder b;
        b.Add("t/kept", {32, 32}, {{SpriteAtlasBuilder::Circle({16, 16}, 14), Color::White()}});
        const Sprite s = b.Build("t/kept", painter).front();
        return TextureStore::Instance().Get(s.texture)->rgba;
    };
    const std::vector<std::uint8_t> painted = build({});
    int calls = 0;
    EXPECT_EQ(build([&](const std::function<Image()>& paint) {
                  ++calls;
                  return paint();
              }),
              painted);
    EXPECT_EQ(calls, 1);
    // 512 x 64 has to match the size the builder picks for this one-sprite layout, or the kept
    // pixels would be passed over and the check below would fail.
    Image kept(512, 64);
    std::fill(kept.rgba.begin(), kept.rgba.end(), std::uint8_t(7));
    EXPECT_EQ(build([&](const std::function<Image()>&) { return kept; }), kept.rgba) << "the kept pixels are used";
    EXPECT_EQ(build([](const std::function<Image()>&) { return Image(3, 3); }), painted) << "another size is painted";
}

} // namespace engine
