#pragma once

#include <optional>
#include <string>

namespace app {

/// Command-line settings of one run.
struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    std::string dataDir;
    std::string contentDir;
    std::optional<unsigned> seed;
    std::string scriptFile;
    std::string screenshotFile;
    /// Frame-time figures of the run as JSON (benchmarks).
    std::string statsFile;
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    /// Share of the screen the 3D scene is drawn at (0.5 to 1) for this run; none: the saved
    /// one, else measured at start.
    std::optional<float> renderScale;
    bool dumpPrefs = false;
    bool dumpScene = false;
    bool resetSave = false;
    /// Writes no analytics log at all.
    bool noAnalytics = false;
    /// Starts in this scene instead of the project's first scene (art checks, tools).
    std::string scene;
    /// The built-in player plays the map (tuning, soak runs, demos).
    bool autoplay = false;
};

/// Parses argv. On --help/--version prints and sets `exitCode` 0; on a bad flag writes a
/// one-line error to stderr and sets `exitCode` 2. Returns none whenever the run should stop.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);

/// $XDG_DATA_HOME/aquarium, else ~/.local/share/aquarium, else ./aquarium-data.
std::string DefaultDataDir();

} // namespace app
