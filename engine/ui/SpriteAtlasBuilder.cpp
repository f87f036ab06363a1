/*
 * Collects icons described by signed-distance shapes, then packs, paints and registers them as
 * sprites of one texture. Add only stores entries; Build places them on shelves, obtains the
 * pixels by painting or from the painter, adds the texture first because the sprites carry its id,
 * and empties the list. The shape functions return closures that Paint evaluates at pixel centres,
 * and they can be nested through Union and Subtract.
 */
#include "engine/ui/SpriteAtlasBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Paints one anti-aliased layer over the cell, alpha-blended ("over").
void Paint(Image& img, glm::ivec2 origin, glm::ivec2 size, const SpriteAtlasBuilder::Layer& layer) {
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float d = layer.shape({x + 0.5f, y + 0.5f});
            // Ramps over one pixel around the edge: distance -0.5 is fully covered, 0 half and 0.5
            // not at all.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * layer.color.a;
            if (cover <= 0) continue;
            std::uint8_t* px = img.Pixel(origin.x + x, origin.y + y);
            float dstA = px[3] / 255.0f;
            float outA = cover + dstA * (1 - cover);
            const float src[3] = {layer.color.r, layer.color.g, layer.color.b};
            for (int c = 0; c < 3; ++c) {
                float dst = px[c] / 255.0f;
                // Colours are stored unmultiplied, hence the division: white at half cover on an
                // empty pixel stays white, with alpha 128.
                float v = outA > 0 ? (src[c] * cover + dst * dstA * (1 - cover)) / outA : 0;
                px[c] = std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            px[3] = std::uint8_t(std::lround(outA * 255));
        }
}

} // namespace

void SpriteAtlasBuilder::Add(std::string name, glm::ivec2 size, std::vector<Layer> layers, glm::vec4 border) {
    entries_.push_back({std::move(name), size, std::move(layers), border});
}

std::vector<Sprite> SpriteAtlasBuilder::Build(const std::string& textureName, const Painter& painter) {
    // Shelf packing, tallest first, one pixel of padding.
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices, so the sprites are still returned in Add order; the stable sort keeps equal
    // heights in a repeatable order.
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return entries_[a].size.y > entries_[b].size.y; });
    const int width = 512;
    std::vector<glm::ivec2> at(entries_.size());
    int x = 1, y = 1, row = 0;
    for (std::size_t i : order) {
        glm::ivec2 s = entries_[i].size;
        // Cells may be at most 510 wide, as 1 + 510 + 1 fills the 512 row.
        if (x + s.x + 1 > width) {
            x = 1;
            y += row + 1;
            row = 0;
        }
        at[i] = {x, y};
        x += s.x + 1;
        row = std::max(row, s.y);
    }
    int height = 1;
    // Rounds up to a power of two: a last shelf at y 1 with height 64 needs 66, giving 128.
    while (height < y + row + 1)
        height *= 2;
    auto paint = [&] {
        Image img(width, height);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            for (auto& layer : entries_[i].layers)
                Paint(img, at[i], entries_[i].size, layer);
        return img;
    };
    Image img = painter ? painter(paint) : paint();
    // Pixels given for another layout are not used.
    if (img.width != width || img.height != height) img = paint();
    TextureId tex = TextureStore::Instance().Add(std::move(img), textureName);

    std::vector<Sprite> out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        Sprite s;
        s.name = e.name;
        s.texture = tex;
        s.size = glm::vec2(e.size);
        s.border = e.border;
        s.uv0 = glm::vec2(at[i]) / glm::vec2(width, height);
        s.uv1 = glm::vec2(at[i] + e.size) / glm::vec2(width, height);
        SpriteStore::Instance().Add(s);
        out.push_back(s);
    }
    entries_.clear();
    return out;
}

SdfShape SpriteAtlasBuilder::Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

SdfShape SpriteAtlasBuilder::Ring(glm::vec2 c, float r, float t) {
    // The band is centred on r: radius 10 and thickness 4 cover 8 to 12.
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; };
}

SdfShape SpriteAtlasBuilder::RoundedBox(glm::vec2 c, glm::vec2 h, float r) {
    return [=](glm::vec2 p) {
        // Measures from a box shrunk by r, so the rounded corners stay within the half size h.
        glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

SdfShape SpriteAtlasBuilder::Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Needs a non-empty list, and neighbouring corners (last and first included) must differ,
        // or the edge projection divides by zero.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign at each edge crossed by a horizontal ray, so an odd count leaves it
            // negative, meaning inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

SdfShape SpriteAtlasBuilder::Star(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y points down; five points give ten corners 36 degrees apart.
        float a = -kPi / 2 + kPi * float(i) / float(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v));
}

SdfShape SpriteAtlasBuilder::Segment(glm::vec2 a, glm::vec2 b, float t) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - t * 0.5f;
    };
}

SdfShape SpriteAtlasBuilder::Union(SdfShape a, SdfShape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SdfShape SpriteAtlasBuilder::Subtract(SdfShape a, SdfShape b) {
    // Negating b swaps its inside and outside, so only points in a and outside b stay negative.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

} // namespace engine
