/*
 * Paints the loading picture pixel by pixel and builds the icons from geometric shapes, then hands
 * both to the sprite system. RegisterSprites is the way in: it stops if the background is already
 * in the store, otherwise adds it and calls BuildIcons. Both kinds of picture go through the
 * shared FileCache, which receives the painting code as a callback. The scattered details come
 * from an integer hash instead of a random generator, so equal sizes give equal pictures.
 */
#include "src/ui/GuiArt.h"
#include "src/core/FileCache.h"

#include "engine/ui/SpriteAtlasBuilder.h"
#include "engine/ui/SpriteStore.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The clamp lets callers pass a blend factor outside 0 to 1: the sand can reach about 1.13, which
// simply yields b.
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Unsigned arithmetic wraps, so each index gives one repeatable value from 0 to 1. The variable
// shift is 4 to 19 bits, below the width of 32.
float Hash(int i) {
    std::uint32_t x = static_cast<std::uint32_t>(i) * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    return static_cast<float>((x >> 22u) ^ x) / 4294967295.0f;
}

/// Coverage of a fish silhouette (body ellipse plus a tail) at p, facing +x.
float FishCoverage(glm::vec2 p, glm::vec2 centre, float size) {
    // Dividing by size gives fish units: the body reaches 1 along x and about 0.42 (the root of
    // 0.18) along y.
    glm::vec2 q = (p - centre) / size;
    float body = q.x * q.x / 1.0f + q.y * q.y / 0.18f;
    if (body < 1.0f) return 1.0f;
    // The tail starts at 0.9, inside the body's end at 1, so no gap shows; it widens to a half
    // height of about 0.5.
    float tx = -q.x - 0.9f; // tail behind the body
    if (tx > 0.0f && tx < 0.55f && std::abs(q.y) < tx * 0.9f) return 1.0f;
    return 0.0f;
}

} // namespace

// Layers go from back to front: water, rays, fish, weeds, sand, bubbles. Reordering them changes
// what covers what.
engine::Image GuiArt::LoadingBackground(int width, int height) {
    engine::Image img(width, height);
    const glm::vec3 top(0.42f, 0.83f, 0.93f), middle(0.10f, 0.52f, 0.74f), deep(0.03f, 0.20f, 0.42f);
    const glm::vec3 sand(0.93f, 0.80f, 0.55f), sandDark(0.80f, 0.64f, 0.40f), weed(0.16f, 0.55f, 0.36f);
    const glm::vec3 fishColour(0.05f, 0.25f, 0.45f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    struct Bubble {
        glm::vec2 c;
        float r;
    };
    // Indices 0 to 83 serve the bubbles; fish start at 100 and weeds at 500, so their hashes stay
    // unrelated. At width 360 a radius runs from about 2.2 to 8.6 pixels.
    Bubble bubbles[28];
    for (int i = 0; i < 28; ++i)
        bubbles[i] = {{Hash(i * 3) * w, Hash(i * 3 + 1) * h * 0.8f}, (0.006f + Hash(i * 3 + 2) * 0.018f) * w};
    struct Fish {
        glm::vec2 c;
        float size;
        bool left;
    };
    Fish fish[6];
    for (int i = 0; i < 6; ++i)
        fish[i] = {{(0.1f + Hash(100 + i) * 0.8f) * w, (0.45f + Hash(200 + i) * 0.3f) * h},
                   (0.035f + Hash(300 + i) * 0.03f) * w,
                   Hash(400 + i) > 0.5f};

    for (int y = 0; y < height; ++y) {
        const float v = y / h;
        for (int x = 0; x < width; ++x) {
            const float u = x / w;
            glm::vec3 c = v < 0.5f ? Mix(top, middle, v / 0.5f) : Mix(middle, deep, (v - 0.5f) / 0.5f);
            // Slanted light rays from the surface, fading with depth.
            float ray = std::pow(std::max(0.0f, std::sin((u * 7.0f + v * 2.2f) * 3.14159f)), 12.0f);
            // Clamping the sine at 0 before the even power keeps its negative half from making
            // extra rays.
            c = Mix(c, glm::vec3(1.0f), ray * 0.22f * (1.0f - v));
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            for (const Fish& f : fish) {
                glm::vec2 q = p;
                // Mirrors the pixel instead of the fish: with the centre at 100, pixel 110 is
                // tested as 90.
                if (f.left) q.x = 2.0f * f.c.x - q.x;
                if (FishCoverage(q, f.c, f.size) > 0.0f) c = Mix(c, fishColour, 0.55f);
            }
            // Sea floor with a wavy edge and a few weeds.
            float floorLine = 0.86f + 0.025f * std::sin(u * 9.0f) + 0.012f * std::sin(u * 23.0f + 1.0f);
            for (int k = 0; k < 7; ++k) {
                float wx = (0.06f + k * 0.14f + Hash(500 + k) * 0.05f);
                float sway = 0.012f * std::sin(v * 30.0f + k);
                float tip = floorLine - 0.08f - Hash(600 + k) * 0.1f;
                // The stalk widens downwards from its tip and runs 0.01 past the floor line; the
                // sand painted next hides that end, so no gap opens along the wavy edge.
                if (v > tip && v < floorLine + 0.01f && std::abs(u - wx - sway) < 0.008f + (v - tip) * 0.05f)
                    c = Mix(c, weed, 0.9f);
            }
            // Replaces the colour instead of blending, and integer division by 3 makes the grain 3
            // by 3 pixel blocks.
            if (v > floorLine) c = Mix(sand, sandDark, (v - floorLine) / 0.14f + 0.2f * Hash(x / 3 + (y / 3) * 977));
            for (const Bubble& b : bubbles) {
                float d = glm::length(p - b.c);
                // The outer 30 percent of the radius is nearly opaque, which draws a rim around a
                // faint inside.
                if (d < b.r) c = Mix(c, glm::vec3(0.85f, 0.96f, 1.0f), d > b.r * 0.7f ? 0.8f : 0.25f);
            }
            std::uint8_t* px = img.Pixel(x, y);
            // Clamping comes before the cast because converting an out-of-range float to a byte is
            // undefined.
            px[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
            px[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
            px[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
            px[3] = 255;
        }
    }
    return img;
}

void GuiArt::BuildIcons() {
    using B = engine::SpriteAtlasBuilder;
    B b;
    const engine::Color white = engine::Color::White(), ink{0.06f, 0.24f, 0.40f, 1};
    const engine::Color green{0.30f, 0.80f, 0.35f, 1}, grey{0.62f, 0.66f, 0.72f, 1}, shade{0, 0, 0, 0.22f};
    const glm::vec2 c(32, 32);
    // Eight teeth stand 45 degrees apart; for i = 2 the tooth runs from (32, 48) to (32, 58),
    // overlapping the ring.
    engine::SdfShape gear = B::Ring(c, 15, 9);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        gear = B::Union(gear, B::Segment(c + d * 16.0f, c + d * 26.0f, 9));
    }
    b.Add("gui/gear", {64, 64}, {{gear, white}});
    b.Add("gui/music", {64, 64},
          {{B::Union(B::Union(B::Circle({22, 46}, 9), B::Circle({44, 40}, 9)),
                     B::Union(B::Union(B::Segment({29, 46}, {29, 14}, 5), B::Segment({51, 40}, {51, 9}, 5)),
                              B::Segment({29, 14}, {51, 9}, 7))),
            white}});
    // The box covers x from 0 to 32 and cuts away the left of both rings, leaving arcs that open
    // from the speaker.
    engine::SdfShape waves =
        B::Subtract(B::Union(B::Ring({30, 32}, 14, 4), B::Ring({30, 32}, 23, 4)), B::RoundedBox({16, 32}, {16, 32}, 0));
    b.Add("gui/sound", {64, 64},
          {{B::Union(B::Polygon({{8, 24}, {18, 24}, {30, 12}, {30, 52}, {18, 40}, {8, 40}}), waves), white}});
    b.Add("gui/vibrate", {64, 64},
          {{B::Union(B::Subtract(B::RoundedBox(c, {11, 20}, 4), B::RoundedBox(c, {7, 14}, 1)),
                     B::Union(B::Union(B::Segment({10, 22}, {10, 42}, 4), B::Segment({54, 22}, {54, 42}, 4)),
                              B::Union(B::Segment({3, 27}, {3, 37}, 4), B::Segment({61, 27}, {61, 37}, 4)))),
            white}});
    b.Add("gui/joystick", {64, 64},
          {{B::Union(B::Union(B::Circle({32, 16}, 10), B::Segment({32, 20}, {32, 44}, 6)),
                     B::RoundedBox({32, 50}, {22, 7}, 6)),
            white}});
    b.Add("gui/shop", {64, 64},
          {{B::Union(B::Union(B::Polygon({{12, 18}, {56, 18}, {50, 40}, {18, 40}}), B::Segment({4, 10}, {14, 14}, 5)),
                     B::Union(B::Circle({22, 50}, 6), B::Circle({46, 50}, 6))),
            white}});
    b.Add("gui/quest", {64, 64},
          {{B::Subtract(B::RoundedBox(c, {20, 26}, 6),
                        B::Union(B::Union(B::Segment({22, 20}, {42, 20}, 4), B::Segment({22, 32}, {42, 32}, 4)),
                                 B::Segment({22, 44}, {36, 44}, 4))),
            white}});
    b.Add("gui/bag", {64, 64}, {{B::Union(B::RoundedBox({32, 38}, {22, 20}, 9), B::Ring({32, 18}, 10, 5)), white}});
    // The shade is the same pill two units lower, so only its lower edge shows. The knob at x 96
    // mirrors the one at 32 in the off picture.
    b.Add("gui/toggle_on", {128, 64},
          {{B::RoundedBox({64, 34}, {60, 28}, 28), shade},
           {B::RoundedBox({64, 32}, {60, 28}, 28), green},
           {B::Circle({96, 32}, 22), white}});
    b.Add("gui/toggle_off", {128, 64},
          {{B::RoundedBox({64, 34}, {60, 28}, 28), shade},
           {B::RoundedBox({64, 32}, {60, 28}, 28), grey},
           {B::Circle({32, 32}, 22), white}});
    b.Add("gui/close", {64, 64},
          {{B::Union(B::Segment({18, 18}, {46, 46}, 9), B::Segment({46, 18}, {18, 46}, 9)), white}});
    b.Add("gui/wheel", {128, 128},
          {{B::Circle({64, 64}, 62), ink}, {B::Circle({64, 64}, 56), white}, {B::Circle({64, 64}, 10), ink}});
    // A screen with a play mark: the buttons that pay with a video.
    b.Add("gui/video", {64, 64},
          {{B::Subtract(B::RoundedBox(c, {28, 21}, 8), B::Polygon({{25, 19}, {25, 45}, {45, 32}})), white}});
    b.Add("gui/pointer", {64, 64}, {{B::Polygon({{32, 60}, {14, 16}, {50, 16}}), ink}});
    b.Build("gui/icons", [](const std::function<engine::Image()>& paint) {
        return BrivoExtension::Common::FileCache::Shared().Picture("gui/icons", paint);
    });
}

void GuiArt::RegisterSprites() {
    auto& store = engine::SpriteStore::Instance();
    // The background stands for the whole set: once it is found, the icons are skipped too.
    if (store.Find("gui/loading_background")) return;
    store.AddImage("gui/loading_background", BrivoExtension::Common::FileCache::Shared().Picture(
                                                 "gui/loading_background", [] { return LoadingBackground(360, 640); }));
    BuildIcons();
}
