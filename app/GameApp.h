#pragma once

#include "app/Options.h"

namespace app {

/// One run of the game: checks content and script, opens the save, boots the first scene
/// and runs the frame loop until the frame/time budget, a scripted quit or a signal.
/// Returns the process exit code (2 for bad input; the save is untouched then).
int RunGame(const Options& options);

} // namespace app
