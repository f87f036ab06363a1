/*
 * Runs the game with the parsed options, or exits with the parser's code.
 */
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return app::RunGame(*options);
}
