#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

/// The diver walks onto the pier's ship point and takes the boat with the panel's video
/// button, then sails north; `back` adds the way home into the berth.
std::string Trip(bool back) {
    std::string s = R"({"t":1,"walk_to":"Ship Point","radius":0.3}
{"t":11,"tap":"World Followers/GetBonusFUI/Watch"}
{"t":18,"move":[0,1]}
)";
    if (back)
        s += R"({"t":21,"move":[-0.1,-1]}
{"t":25,"move":[0,0]}
)";
    return s;
}

/// Whole-game runs of the shipped map, each on a fresh save.
class ShipRunTest : public ::testing::Test {
protected:
    engine::Json Play(const std::string& name, const std::string& script, double seconds) {
        std::ofstream(tmp.Path() / (name + ".jsonl")) << script;
        auto [scene, prefs] = apptest::PlaySession(tmp.Path(), name, name + ".jsonl", seconds, &err);
        EXPECT_TRUE(scene.is_object()) << err;
        return scene;
    }

    /// The dumped object at `path` in the map scene, or null.
    static const engine::Json* Find(const engine::Json& scene, const std::string& path) {
        if (!scene.is_object() || !scene.contains("scenes")) return nullptr;
        for (const auto& s : scene["scenes"])
            for (const auto& o : s["objects"])
                if (o.value("path", std::string()) == path) return &o;
        return nullptr;
    }

    static double FlatDistance(const engine::Json& o, double x, double z) {
        const auto& p = o["position"];
        return std::hypot(p[0].get<double>() - x, p[2].get<double>() - z);
    }

    static constexpr double kBerthX = 34.0, kBerthZ = 0.4;

    test_support::TempDir tmp;
    std::string err;
};

TEST_F(ShipRunTest, TheDiverTakesTheBoatOutAndBerthsItAgain) {
    const engine::Json out = Play("out", Trip(false), 22);
    const engine::Json* ship = Find(out, "Boat Dock/Ship");
    const engine::Json* figure = Find(out, "Island/Player/Model");
    ASSERT_TRUE(ship && figure);
    EXPECT_GT(FlatDistance(*ship, kBerthX, kBerthZ), 5.0) << "the boat sailed out";
    EXPECT_FALSE((*figure)["active"].get<bool>()) << "the diver sits in the boat, not on the pier";

    const engine::Json home = Play("home", Trip(true), 30);
    ship = Find(home, "Boat Dock/Ship");
    figure = Find(home, "Island/Player/Model");
    ASSERT_TRUE(ship && figure);
    EXPECT_LT(FlatDistance(*ship, kBerthX, kBerthZ), 0.05) << "back in its berth";
    EXPECT_TRUE((*figure)["active"].get<bool>()) << "the diver steps out onto the pier";
}

} // namespace
