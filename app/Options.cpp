/*
 * Turns the command line into Options, or into an exit code when the run should not start. CLI11
 * checks each option by itself. ParseOptions then applies the rules that span two options, takes
 * the window size apart and fills in the folders that were not given.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifndef AQUARIUM_VERSION
#define AQUARIUM_VERSION "0.0.0"
#endif
#ifndef AQUARIUM_CONTENT_DIR
// A relative path, so this fallback depends on the directory the game is started from.
#define AQUARIUM_CONTENT_DIR "content"
#endif

namespace app {

// An empty variable counts as unset. Otherwise an empty HOME would put the data under /.local at
// the root of the file system.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/aquarium";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/aquarium";
    return "aquarium-data";
}

namespace {

/// A finite number within [lo, hi]: CLI11's own range checks let NaN through.
CLI::Validator FiniteIn(double lo, double hi) {
    // CLI11 takes an empty result as accepted and other text as the error message.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            std::size_t used = 0;
            double v = 0;
            try {
                v = std::stod(text, &used);
            } catch (const std::exception&) {
                // Text such as "abc" or "1e999" makes stod throw. With used at 0 it fails the
                // length test below.
                used = 0;
            }
            // stod stops at the first character it can't use, so "12abc" gives used = 2 against a
            // length of 5 and is refused.
            if (used != text.size() || !std::isfinite(v) || v < lo || v > hi)
                return "expected a number from " + CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi) +
                       ", got '" + text + "'";
            return {};
        },
        "");
}

const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? std::string("must not be empty") : std::string(); },
    "");

} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Aquarium: catch fish, stock the tanks, grow the aquarium."};
    cli.set_version_flag("--version", std::string("aquarium ") + AQUARIUM_VERSION);
    std::string window;
    // -1 lies outside the range each of these options accepts, so after parsing a negative value
    // means the option was not given.
    double frames = -1, seconds = -1, renderScale = -1;
    long long seed = -1;
    cli.add_flag("--headless", o.headless, "No window, GL or audio; fixed time step");
    // Checked as text first, so NaN, infinities and numbers past the counters' range are refused.
    // Short type names and no "Excludes:" column, so every description starts in one column.
    auto* fr = cli.add_option("--frames", frames, "Stop after N frames (not with --seconds)")
                   ->transform(FiniteIn(0, 1e12))
                   ->type_name("N");
    auto* se = cli.add_option("--seconds", seconds, "Stop after S seconds of game time (not with --frames)")
                   ->transform(FiniteIn(0, 1e9))
                   ->type_name("S");
    cli.add_option("--fixed-dt", o.fixedDt, "Time step of headless runs (seconds)")
        ->transform(FiniteIn(1e-4, 1.0))
        ->type_name("DT");
    cli.add_option("--data-dir", o.dataDir, "Where the save and logs live")->check(NotEmpty)->type_name("DIR");
    cli.add_option("--content", o.contentDir, "Content folder (default: the installed one)")
        ->check(NotEmpty)
        ->type_name("DIR");
    // The upper bound is the largest 32-bit unsigned value, so the cast to unsigned further down
    // keeps the seed as typed.
    cli.add_option("--seed", seed, "Random seed, 0 to 4294967295")
        ->check(CLI::Range(0LL, 4294967295LL).description(""))
        ->type_name("N");
    cli.add_option("--script", o.scriptFile, "Scripted input (JSON lines)")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last frame")->type_name("FILE");
    cli.add_option("--stats", o.statsFile, "Write frame-time figures (and the autoplay timeline) as JSON")
        ->type_name("FILE");
    cli.add_option("--window", window, "Window size, width and height 64-16384")->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in borderless fullscreen");
    cli.add_option("--render-scale", renderScale, "Draw the 3D scene at this share of the screen (0.5 to 1)")
        ->transform(FiniteIn(0.5, 1.0));
    cli.add_flag("--dump-prefs", o.dumpPrefs, "On exit print every saved key and value as JSON");
    cli.add_flag("--dump-scene", o.dumpScene, "On exit print the loaded scenes as JSON");
    cli.add_flag("--reset-save", o.resetSave, "Start from an empty save");
    cli.add_flag("--no-analytics", o.noAnalytics, "Write no analytics events");
    cli.add_flag("--autoplay", o.autoplay,
                 "A built-in newcomer plays through the stick; with --stats the file gets its timeline");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one")->type_name("NAME");
    cli.get_formatter()->column_width(24);
    // Help and version requests are thrown as exceptions derived from ParseError, so their
    // handlers must come before the general one or they would end as errors with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "aquarium: %s (see --help)\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    // Counts uses, not values, so --frames 0 together with --seconds 5 is refused too.
    if (fr->count() > 0 && se->count() > 0) {
        std::fprintf(stderr, "aquarium: --frames and --seconds exclude each other (see --help)\n");
        exitCode = 2;
        return std::nullopt;
    }
    // The cast drops the fraction: --frames 2.7 runs 2 frames and 0.5 runs none.
    if (frames >= 0) o.frames = static_cast<long long>(frames);
    if (seconds >= 0) o.seconds = seconds;
    if (renderScale >= 0) o.renderScale = static_cast<float>(renderScale);
    if (seed >= 0) o.seed = static_cast<unsigned>(seed);
    if (!window.empty()) {
        int w = 0, h = 0, used = 0;
        char x = 0;
        // %n stores how many characters were read and is not part of the returned count, hence 3.
        // "1280x720" gives used = 8, its full length, while "1280x720p" also gives 8 but has 9
        // characters and is refused. %c takes any separator, so x is tested as well.
        const bool parsed = std::sscanf(window.c_str(), "%d%c%d%n", &w, &x, &h, &used) == 3;
        if (!parsed || used != int(window.size()) || (x != 'x' && x != 'X')) {
            std::fprintf(stderr, "aquarium: --window: expected WxH (e.g. 1280x720), got '%s'\n", window.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        if (w < 64 || h < 64 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "aquarium: --window: width and height 64–16384, got '%s'\n", window.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        // Set only here, as a pair. Left at 0, they tell GameSession that no size was asked for.
        o.windowWidth = w;
        o.windowHeight = h;
    }
    // Only a warning: the run goes on, but its budget is spent before the first frame, and the
    // screenshot is taken inside a frame.
    if (!o.screenshotFile.empty() && ((o.frames && *o.frames == 0) || (o.seconds && *o.seconds <= 0)))
        std::fprintf(stderr, "aquarium: warning: --screenshot with no frame to run draws nothing; no file is "
                             "written (give --frames 1 or more)\n");
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    // The flag wins over AQUARIUM_CONTENT, and that over the built-in folder. An empty variable is
    // passed over.
    if (o.contentDir.empty()) {
        const char* env = std::getenv("AQUARIUM_CONTENT");
        o.contentDir = env && *env ? env : AQUARIUM_CONTENT_DIR;
    }
    exitCode = 0;
    return o;
}

} // namespace app
