#pragma once

namespace game {

/// Content names of the start-up flow, the per-map manager and the screen controller.
void RegisterGameTypes();

} // namespace game
