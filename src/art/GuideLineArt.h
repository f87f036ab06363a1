#pragma once

#include "engine/render/Image.h"

namespace game {

/// The path guide's line texture: chevrons pointing along the line (u grows toward the target)
/// over a faint band, one chevron per tile, so a scrolling texture offset shows as flow.
class GuideLineArt {
public:
    static constexpr const char* kTexture = "art/guide_line";
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 32;

    /// The pixels of one tile.
    static engine::Image Paint();
    /// Adds the texture once; later calls find it.
    static void Build();
};

} // namespace game
