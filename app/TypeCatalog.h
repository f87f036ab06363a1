#pragma once

namespace game {

/// Registers every engine and game type that content can name. Safe to call again.
void RegisterAllTypes();

} // namespace game
