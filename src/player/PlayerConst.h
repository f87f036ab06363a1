#pragma once

/// Saved keys of the player.
namespace PlayerConst {
inline constexpr const char* MAIN_BAG_SAVE_KEY = "PLAYER_MAIN_BAG_DATA";
inline constexpr const char* INFINITY_BAG_SAVE_KEY = "PLAYER_INFINITY_BAG_DATA";
inline constexpr const char* PLAYER_LAST_POSITION_KEY = "PLAYER_LAST_POSITION_KEY";
} // namespace PlayerConst
