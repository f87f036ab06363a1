#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// What the path guide shows over its target: "Guide Arrow", a flat arrow pointing down with a
/// white rim, its tip at the origin, read well from the game camera as it turns.
class GuideMeshes {
public:
    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Arrow();
};

} // namespace game
