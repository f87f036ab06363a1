// A newcomer who swims around the first swim area without going after any one fish still
// catches one soon after getting there, whatever the seed.
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

/// Dives in, then swims out from the middle of the area in turn after turn (a golden-angle
/// spread, so every side is tried) and back, never steering at a fish.
std::string RoamingScript() {
    std::ostringstream s;
    s << R"({"t":1.0,"walk_to":"Swim Area Clownfish","radius":3})"
      << "\n";
    for (int k = 0; k < 30; ++k) {
        const double t = 10.0 + 2.0 * k;
        const double a = k * 137.5 * M_PI / 180.0;
        s << R"({"t":)" << t << R"(,"move":[)" << std::cos(a) << "," << std::sin(a) << "]}\n";
        s << R"({"t":)" << t + 0.8 << R"(,"walk_to":"Swim Area Clownfish","radius":1.5})"
          << "\n";
    }
    return s.str();
}

int Held(const engine::Json& prefs) {
    if (!prefs.is_object() || !prefs.contains("PLAYER_MAIN_BAG_DATA") || !prefs["PLAYER_MAIN_BAG_DATA"].is_string())
        return 0;
    engine::Json bag = engine::Json::parse(prefs["PLAYER_MAIN_BAG_DATA"].get<std::string>(), nullptr, false);
    int held = 0;
    if (bag.is_object() && bag.contains("Datas"))
        for (auto& entry : bag["Datas"])
            held += entry.value("Quantity", 0);
    return held;
}

class RoamingNewcomer : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(RoamingNewcomer, CatchesAFishWithinTwentySecondsOfReachingTheFirstArea) {
    test_support::TempDir tmp;
    const fs::path dir = tmp.Path();
    std::ofstream(dir / "roam.jsonl") << RoamingScript();
    // The diver is in the area about 6 s after the start: 6 + 20 s of game time.
    auto r = apptest::RunGame({"--headless", "--seconds", "26", "--seed", std::to_string(GetParam()), "--data-dir",
                               (dir / "data").string(), "--script", (dir / "roam.jsonl").string(), "--dump-prefs"},
                              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(Held(engine::Json::parse(r.out, nullptr, false)), 0) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoamingNewcomer, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
