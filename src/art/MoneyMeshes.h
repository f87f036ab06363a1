#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// Money lying in the world: note bundles and coin stacks whose size grows with the amount
/// ("Money Notes 1".."Money Notes 5", "Money Coins 1".."Money Coins 5"), and the coin a
/// collection burst throws. Origins sit on the floor, centred.
class MoneyMeshes {
public:
    static constexpr int kLevels = 5;

    static void AddTo(std::vector<ArtEntry>& entries);
    /// `level` bundles of banded notes, a little askew, stacked.
    static engine::Mesh Notes(int level);
    /// `level` coin towers of rising height around a centre.
    static engine::Mesh Coins(int level);
    static engine::Mesh Coin();
    /// 1..kLevels for an amount of money (0 or less shows the smallest pile).
    static int LevelFor(int amount);
};

} // namespace game
