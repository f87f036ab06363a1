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

} // namespace apptest
