#pragma once

namespace game {

/// Builds and names every procedural model mesh of the game (idempotent). Call once at start-up,
/// before any scene or template that names them is loaded.
void RegisterArtMeshes();

} // namespace game
