/*
 * Paints the stock interface icons from geometric shapes and packs them into one texture. Each Add
 * call queues a named picture with its pixel size and a stack of shapes with colours, where later
 * shapes cover earlier ones. The closing Build call hands the painting to the shared file cache,
 * so every Add has to come before it. Coordinates are in pixels with y growing downward.
 */
#include "src/art/StockIcons.h"
#include "src/core/FileCache.h"

#include "engine/ui/SpriteAtlasBuilder.h"

namespace game {

void StockIcons::Build() {
    using B = engine::SpriteAtlasBuilder;
    B b;
    const engine::Color white = engine::Color::White(), gold{1.0f, 0.78f, 0.15f, 1}, darkGold{0.8f, 0.52f, 0.05f, 1};
    const engine::Color shade{0, 0, 0, 0.25f};
    const glm::vec2 c(32, 32);
    // The box reaches from -2 to 10 on an 8 by 8 picture, so its edges fall outside and the whole
    // tile stays solid.
    b.Add("icons/white", {8, 8}, {{B::RoundedBox({4, 4}, {6, 6}, 0), white}});
    b.Add("icons/circle", {64, 64}, {{B::Circle(c, 30), white}});
    b.Add("icons/coin", {64, 64},
          {{B::Circle(c, 30), darkGold}, {B::Circle(c, 25), gold}, {B::RoundedBox(c, {4, 14}, 3), darkGold}});
    b.Add("icons/gem", {64, 64},
          {{B::Polygon({{20, 8}, {44, 8}, {58, 24}, {32, 58}, {6, 24}}), engine::Color{0.2f, 0.8f, 1.0f, 1}},
           {B::Polygon({{20, 8}, {44, 8}, {52, 22}, {12, 22}}), engine::Color{0.6f, 0.95f, 1.0f, 1}}});
    b.Add("icons/lock", {64, 64},
          {{B::Ring({32, 26}, 13, 7), engine::Color{0.75f, 0.75f, 0.8f, 1}},
           {B::RoundedBox({32, 42}, {20, 15}, 5), engine::Color{0.95f, 0.7f, 0.2f, 1}},
           {B::Circle({32, 40}, 4), engine::Color{0.35f, 0.2f, 0.05f, 1}}});
    b.Add("icons/star", {64, 64}, {{B::Star(c, 30, 13), gold}});
    b.Add("icons/star_empty", {64, 64}, {{B::Star(c, 30, 13), shade}});
    // dir must have unit length, or the arrow changes size. With {1, 0} the tip lands at (58, 32),
    // the wings at (32, 54) and (32, 10), and the shaft runs back to x = 8.
    auto arrow = [&](glm::vec2 dir) {
        glm::vec2 side(-dir.y, dir.x);
        return B::Polygon({c + dir * 26.0f, c + side * 22.0f, c + side * 9.0f - dir * 0.0f,
                           c + side * 9.0f - dir * 24.0f, c - side * 9.0f - dir * 24.0f, c - side * 9.0f,
                           c - side * 22.0f});
    };
    b.Add("icons/arrow_right", {64, 64}, {{arrow({1, 0}), white}});
    b.Add("icons/arrow_left", {64, 64}, {{arrow({-1, 0}), white}});
    b.Add("icons/arrow_up", {64, 64}, {{arrow({0, -1}), white}});
    b.Add("icons/arrow_down", {64, 64}, {{arrow({0, 1}), white}});
    b.Add("icons/check", {64, 64},
          {{B::Union(B::Segment({14, 34}, {27, 47}, 9), B::Segment({27, 47}, {51, 19}, 9)), white}});
    b.Add("icons/plus", {64, 64},
          {{B::Union(B::Segment({32, 12}, {32, 52}, 10), B::Segment({12, 32}, {52, 32}, 10)), white}});
    b.Add("icons/button_round", {96, 96}, {{B::Circle({48, 50}, 44), shade}, {B::Circle({48, 46}, 44), white}});
    // The rounded corners end 17 pixels in (margin 1 plus radius 16), so slice borders of 20 keep
    // them out of the stretched middle.
    b.Add("icons/panel", {64, 64}, {{B::RoundedBox(c, {31, 31}, 16), white}}, {20, 20, 20, 20});
    b.Add("icons/bar", {64, 32}, {{B::RoundedBox({32, 16}, {31, 15}, 15), white}}, {16, 0, 16, 0});
    b.Build("ui/icons", [](const std::function<engine::Image()>& paint) {
        return BrivoExtension::Common::FileCache::Shared().Picture("ui/icons", paint);
    });
}

} // namespace game
