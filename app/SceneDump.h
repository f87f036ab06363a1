#pragma once

#include "engine/assets/Json.h"

namespace engine {
class World;
}

namespace app {

/// The loaded scenes as {"scenes":[{"name", "objects":[{"path", "active", "tag", "layer",
/// "position", "components", "text"?}]}]}, objects in hierarchy order, world positions.
engine::Json DumpScenes(engine::World& world);

} // namespace app
