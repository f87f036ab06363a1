#pragma once

namespace game {

/// Content names of the start-up flow, the per-map manager and the camera.
void RegisterGameTypes();

} // namespace game
