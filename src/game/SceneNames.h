#pragma once

/// Scenes the game loads by name after the first one (the maps are "Map <index>").
namespace SceneNames {
inline constexpr const char* kWorld = "World";
inline constexpr const char* kMiniGame = "MiniGamePipe";
} // namespace SceneNames
