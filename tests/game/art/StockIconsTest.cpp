/*
 * Builds the stock icons twice and checks that the expected names are registered, that the coin's
 * pixels come out the same both times, and that panel and bar sprites have borders. Icons are
 * found through global sprite and texture stores.
 */
#include "src/art/StockIcons.h"

#include "engine/render/TextureStore.h"
#include "engine/ui/SpriteStore.h"

#include <gtest/gtest.h>

namespace {

// Turns a point in the sprite's own units into a texture pixel by way of its UV rectangle: in a
// sprite of size 64, point 32 lies halfway between uv0 and uv1. The point must be inside the
// sprite.
std::uint8_t AlphaAt(const engine::Sprite& s, glm::vec2 cellPoint) {
    const engine::Image* img = engine::TextureStore::Instance().Get(s.texture);
    glm::vec2 uv = s.uv0 + (cellPoint / s.size) * (s.uv1 - s.uv0);
    return img->Pixel(int(uv.x * img->width), int(uv.y * img->height))[3];
}

TEST(StockIcons, AreRegisteredByNameAndDeterministic) {
    auto& sprites = engine::SpriteStore::Instance();
    game::StockIcons::Build();
    const engine::Sprite* coin = sprites.Find("icons/coin");
    ASSERT_NE(coin, nullptr);
    // A copy, so the second Build can't alter what it is compared with.
    std::vector<std::uint8_t> first = engine::TextureStore::Instance().Get(coin->texture)->rgba;
    game::StockIcons::Build();
    const engine::Sprite* again = sprites.Find("icons/coin");
    EXPECT_EQ(engine::TextureStore::Instance().Get(again->texture)->rgba, first);
    for (const char* name : {"icons/white", "icons/circle", "icons/gem", "icons/lock", "icons/star", "icons/star_empty",
                             "icons/arrow_left", "icons/arrow_right", "icons/arrow_up", "icons/arrow_down",
                             "icons/check", "icons/plus", "icons/button_round", "icons/panel", "icons/bar"})
        EXPECT_NE(sprites.Find(name), nullptr) << name;
    EXPECT_NE(sprites.Find("icons/panel")->border, glm::vec4(0.0f)) << "panels are 9-sliced";
    EXPECT_NE(sprites.Find("icons/bar")->border, glm::vec4(0.0f)) << "bars are 9-sliced";
    EXPECT_EQ(AlphaAt(*coin, {32, 32}), 255);
    EXPECT_EQ(AlphaAt(*coin, {1, 1}), 0);
}

} // namespace
