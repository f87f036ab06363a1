#pragma once

namespace game {

/// Registers the follower canvas, follow points and the generic followers.
void RegisterFollowTypes();

} // namespace game
