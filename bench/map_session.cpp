// Frame time of the first map at its largest unlocked state, played by the real executable
// through the whole start-up from a save far along:
// headless (simulation only) and in a 1280x720 window under whatever GL the machine has
// (llvmpipe in CI). Draw calls and object counts come from the run's own figures.
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

/// A save far along: every level-gated part of the map is open and money is no object.
fs::path PreparedSave(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("aq-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::SqlitePreferenceStore store(engine::SqlitePreferenceStore::FileIn(dir.string()));
    store.SetInt("LEVEL", 40);
    store.SetInt("COIN", 1000000);
    return dir;
}

engine::Json Play(const std::string& name, const std::string& args) {
    fs::path dir = PreparedSave(name);
    fs::path stats = dir / "stats.json";
    std::string cmd = std::string("'") + AQUARIUM_EXE + "' --data-dir '" + dir.string() + "' --stats '" +
                      stats.string() + "' " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    engine::Json j;
    if (rc == 0) {
        std::ifstream in(stats);
        std::stringstream ss;
        ss << in.rdbuf();
        j = engine::Json::parse(ss.str(), nullptr, false);
    }
    fs::remove_all(dir);
    return j;
}

void Report(benchmark::State& state, const engine::Json& j) {
    if (!j.is_object() || !j.contains("meanMs")) {
        state.SkipWithError("the game run failed or wrote no figures");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(j["meanMs"].get<double>() / 1000.0);
    state.counters["medianMs"] = j["medianMs"].get<double>();
    state.counters["p95Ms"] = j["p95Ms"].get<double>();
    state.counters["drawCalls"] = j["drawCalls"].get<double>();
    state.counters["objects"] = j["objects"].get<double>();
    state.counters["frames"] = j["frames"].get<double>();
}

void BM_SessionHeadless(benchmark::State& state) {
    Report(state, Play("headless", "--headless --frames 1320"));
}
BENCHMARK(BM_SessionHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SessionWindowed1280x720(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Report(state, Play("windowed", "--window 1280x720 --frames 420"));
}
BENCHMARK(BM_SessionWindowed1280x720)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
