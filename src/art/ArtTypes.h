#pragma once

namespace game {

/// Registers the art components and names every procedural mesh in the MeshLibrary.
void RegisterArtTypes();

} // namespace game
