#pragma once

namespace game {

/// Registers the art components, names every procedural mesh in the MeshLibrary and adds the
/// particle presets.
void RegisterArtTypes();

} // namespace game
