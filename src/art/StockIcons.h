#pragma once

namespace game {

/// The game's stock icons under "icons/": white, circle, coin, gem, lock, star, star_empty,
/// arrow_left/right/up/down, check, plus, button_round, panel (9-sliced), bar (9-sliced),
/// painted from shapes into the "ui/icons" texture.
class StockIcons {
public:
    /// Builds and registers every icon; building again gives the same pixels.
    static void Build();
};

} // namespace game
