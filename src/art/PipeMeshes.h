#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The pipe puzzle's pieces, seen from above on a board of unit squares centred on each
/// piece. Pipes are open channels so the water inside shows. Unturned, a straight piece runs
/// north-south (+z/-z), a curved one joins north and west, the source opens north and the
/// target south.
class PipeMeshes {
public:
    /// Height of a channel's floor and of its walls' tops above the board.
    static constexpr float kFloor = 0.08f;
    static constexpr float kWallTop = 0.3f;
    /// Inner half width of a channel.
    static constexpr float kHalfWidth = 0.13f;

    static void AddTo(std::vector<ArtEntry>& entries);

    static engine::Mesh Tile(std::uint32_t seed);
    static engine::Mesh BoardFrame();
    static engine::Mesh Straight();
    static engine::Mesh Curved();
    static engine::Mesh Source();
    static engine::Mesh Target();
    /// One piece of water in a channel: 0.25 long along z.
    static engine::Mesh Water();
    /// A splash ring where water comes in at a pipe end.
    static engine::Mesh Splash();
};

} // namespace game
