#include "src/art/GuideLineArt.h"

#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Image GuideLineArt::Paint() {
    engine::Image img(kWidth, kHeight);
    const float band = 0.28f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Across the line: 0 at its middle, 1 at either edge.
            const float across = std::abs((y + 0.5f) / kHeight - 0.5f) * 2.0f;
            // A ">" whose tip sits at 3/4 of the tile; arms 11 px thick along the line.
            const float tipX = kWidth * 0.75f - across * kWidth * 0.38f;
            const float d = std::abs((x + 0.5f) - tipX);
            const float chevron = std::clamp(6.5f - d, 0.0f, 1.0f) * std::clamp((1.0f - across) * 8.0f, 0.0f, 1.0f);
            const float alpha = std::max(chevron, band * std::clamp((0.75f - across) * 6.0f, 0.0f, 1.0f));
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return img;
}

void GuideLineArt::Build() {
    engine::TextureStore& store = engine::TextureStore::Instance();
    if (store.Find(kTexture)) return;
    store.Add(Paint(), kTexture);
}

} // namespace game
