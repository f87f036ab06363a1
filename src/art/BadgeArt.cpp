/*
 * Paints the two badges into one atlas texture and sets up sprite renderers that show them. Dress
 * is the usual way in: it looks a sprite up and runs Build only if the lookup fails. Both must use
 * the same texture name, because Dress points the material at the texture Build registers.
 */
#include "src/art/BadgeArt.h"
#include "src/core/FileCache.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteAtlasBuilder.h"
#include "engine/ui/SpriteStore.h"

#include <algorithm>

namespace game {

void BadgeArt::Build() {
    using B = engine::SpriteAtlasBuilder;
    B b;
    const engine::Color white = engine::Color::White(), red{0.94f, 0.26f, 0.24f, 1}, shade{0, 0, 0, 0.3f};
    // Letters from strokes, so the word reads at any size without a font.
    const float t = 15.0f, top = 30.0f, bottom = 82.0f, mid = 55.0f;
    // The x passed to a letter is the centre line of its left stem, and y grows downwards, so
    // F(50) has its top arm from 50 to 80 at y = 30.
    auto F = [&](float x) {
        return B::Union(B::Union(B::Segment({x, top}, {x, bottom}, t), B::Segment({x, top}, {x + 30, top}, t)),
                        B::Segment({x, mid}, {x + 24, mid}, t));
    };
    auto U = [&](float x) {
        return B::Union(
            B::Union(B::Segment({x, top}, {x, bottom - 10}, t), B::Segment({x + 34, top}, {x + 34, bottom - 10}, t)),
            B::Union(B::Segment({x, bottom - 10}, {x + 10, bottom}, t),
                     B::Union(B::Segment({x + 10, bottom}, {x + 24, bottom}, t),
                              B::Segment({x + 24, bottom}, {x + 34, bottom - 10}, t))));
    };
    auto L = [&](float x) {
        return B::Union(B::Segment({x, top}, {x, bottom}, t), B::Segment({x, bottom}, {x + 28, bottom}, t));
    };
    // Spacing is set by hand: U is 34 wide and runs from 98 to 132, and the next letter starts at
    // 152.
    const engine::SdfShape word = B::Union(B::Union(F(50), U(98)), B::Union(L(152), L(196)));
    // Layers are listed from back to front. The shadow sits 6 lower than the pill, and the red
    // shape is 8 smaller in half size and corner radius, which leaves an even white rim.
    b.Add("badges/full", {256, 112},
          {{B::RoundedBox({128, 60}, {124, 50}, 50), shade},
           {B::RoundedBox({128, 54}, {124, 50}, 50), white},
           {B::RoundedBox({128, 54}, {116, 42}, 42), red},
           {word, white}});
    // "+1" over a diver at each catch: gold strokes on a dark outline.
    const engine::Color gold{1.0f, 0.84f, 0.2f, 1}, outline{0.1f, 0.2f, 0.35f, 0.9f};
    auto plusOne = [](float w) {
        return B::Union(B::Union(B::Segment({22, 48}, {62, 48}, w), B::Segment({42, 28}, {42, 68}, w)),
                        B::Union(B::Segment({84, 30}, {98, 20}, w), B::Segment({98, 20}, {98, 80}, w)));
    };
    b.Add("badges/plus_one", {128, 96}, {{plusOne(26), outline}, {plusOne(14), gold}});
    // The painter is handed to the file cache under the texture's own name and is not called
    // directly here.
    b.Build("art/badges", [](const std::function<engine::Image()>& paint) {
        return BrivoExtension::Common::FileCache::Shared().Picture("art/badges", paint);
    });
}

void BadgeArt::Dress(engine::GameObject& target, const std::string& sprite, float height) {
    const engine::Sprite* s = engine::SpriteStore::Instance().Find(sprite);
    if (!s) {
        Build();
        s = engine::SpriteStore::Instance().Find(sprite);
    }
    // A name that Build does not supply leaves the target unchanged.
    if (!s) return;
    auto* r = target.GetComponent<engine::SpriteRenderer>();
    if (!r) r = target.AddComponent<engine::SpriteRenderer>();
    r->billboard = true;
    // The width follows the sprite's proportions: 128 by 96 at height 0.6 gives 0.8. The lower
    // limit of 1 prevents division by zero.
    r->size = {height * s->size.x / std::max(s->size.y, 1.0f), height};
    r->material.texture = "art/badges";
    // Offset and scale map the quad's 0 to 1 texture range onto this sprite's rectangle, so its
    // neighbour in the atlas stays out of view.
    r->material.textureOffset = s->uv0;
    r->material.textureScale = s->uv1 - s->uv0;
    r->material.transparent = true;
    r->material.unlit = true;
    r->material.castShadows = false;
    r->material.vertexColors = false;
}

} // namespace game
