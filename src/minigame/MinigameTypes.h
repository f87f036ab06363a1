#pragma once

namespace game {

/// Content names of the pipe puzzle, its levels and its screens; also adds the level
/// tables' checks to the content validator.
void RegisterMinigameTypes();

} // namespace game
