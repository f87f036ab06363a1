#pragma once

#include "engine/assets/Json.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Runs the game with `args`; stdout and stderr captured apart.
inline RunResult RunGame(const std::vector<std::string>& args, const fs::path& scratch) {
    fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    std::string cmd = std::string("'") + AQUARIUM_EXE + "'";
    for (auto& a : args)
        cmd += " '" + a + "'";
    cmd += " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

/// The two dump lines of a run with --dump-scene --dump-prefs, parsed (discarded when malformed).
inline std::pair<engine::Json, engine::Json> SceneAndPrefs(const std::string& out) {
    std::istringstream lines(out);
    std::string sceneLine, prefsLine;
    std::getline(lines, sceneLine);
    std::getline(lines, prefsLine);
    return {engine::Json::parse(sceneLine, nullptr, false), engine::Json::parse(prefsLine, nullptr, false)};
}

/// The first minute of the whole-game runs: the diver dives off the pier into the first swim
/// area, swims after the fish there (each line follows the first fish still swimming in the
/// area) and walks to `tank`, where the bag is poured in.
inline std::string FirstMinuteCatch(const std::string& tank = "Tank Clownfish") {
    return R"({"t":1.0,"walk_to":"Swim Area Clownfish","radius":3}
{"t":10.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":14.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":18.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":22.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":26.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":30.0,"walk_to":")" +
           tank + R"(","radius":2.2}
{"t":55.0,"quit":true}
)";
}

/// Visitors watch while the diver waits; then the diver walks over every watch point, where
/// the piles they left lie.
constexpr const char* kWaitForVisitorsScript = R"({"t":39.0,"quit":true}
)";
constexpr const char* kCollectVisitorPilesScript =
    R"({"t":40.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 1","radius":0.3}
{"t":44.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 2","radius":0.3}
{"t":47.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 3","radius":0.3}
{"t":50.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 4","radius":0.3}
{"t":53.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 5","radius":0.3}
{"t":58.0,"quit":true}
)";

/// One headless session (seed 7) on the save in `dataDir` under `scratch`, playing `script`
/// (a file there); the scene and save dumps at its end, and its stderr in `err`.
inline std::pair<engine::Json, engine::Json> PlaySession(const fs::path& scratch, const std::string& dataDir,
                                                         const std::string& script, double seconds,
                                                         std::string* err = nullptr) {
    auto r =
        RunGame({"--headless", "--seconds", std::to_string(seconds), "--seed", "7", "--data-dir",
                 (scratch / dataDir).string(), "--script", (scratch / script).string(), "--dump-scene", "--dump-prefs"},
                scratch);
    if (err) *err = r.err;
    if (r.exitCode != 0) return {};
    return SceneAndPrefs(r.out);
}

/// A saved integer of a --dump-prefs object, or `otherwise` when it is absent or not a number.
inline int IntPref(const engine::Json& prefs, const std::string& key, int otherwise = 0) {
    return prefs.is_object() && prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : otherwise;
}

} // namespace apptest
