// The second half of a catch, played by the real executable: with the first tank stocked,
// visitors come to the exhibition, watch, leave piles of money, and the diver walking over
// the piles raises the coins.
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct VisitorMoneyTest : ::testing::Test {
    VisitorMoneyTest() {
        dir = tmp.Path();
        std::ofstream(dir / "stock.jsonl") << apptest::FirstMinuteCatch();
        std::ofstream(dir / "wait.jsonl") << apptest::kWaitForVisitorsScript;
        std::ofstream(dir / "collect.jsonl") << apptest::kCollectVisitorPilesScript;
    }

    /// One session on the save in `dataDir`; the scene and save dumps at its end.
    std::pair<engine::Json, engine::Json> Play(const std::string& dataDir, const std::string& script, double seconds) {
        auto dumps = apptest::PlaySession(dir, dataDir, script, seconds, &lastErr);
        EXPECT_TRUE(dumps.second.is_object()) << lastErr;
        return dumps;
    }

    /// Money in hand; a save that never changed it holds none and reads the starting money.
    static int Coin(const engine::Json& prefs) {
        if (prefs.is_object() && prefs.contains("COIN")) return apptest::IntPref(prefs, "COIN");
        std::ifstream in(fs::path(AQUARIUM_CONTENT_DIR) / "Datas" / "DataConfigs.json");
        return engine::Json::parse(in, nullptr, false).value("DefaultCoin", 0);
    }
    static int ActivePiles(const engine::Json& scene) {
        int n = 0;
        if (!scene.is_object() || !scene.contains("scenes")) return 0;
        for (auto& s : scene["scenes"])
            for (auto& o : s["objects"])
                for (auto& c : o["components"])
                    if (c == "MoneyProduct" && o.value("active", false)) ++n;
        return n;
    }

    test_support::TempDir tmp;
    fs::path dir;
    std::string lastErr;
};

} // namespace

TEST_F(VisitorMoneyTest, VisitorsLeavePilesAtTheStockedTankAndWalkingOverThemRaisesTheCoins) {
    auto [stockedScene, stocked] = Play("stocked", "stock.jsonl", 60);
    ASSERT_TRUE(stocked.is_object());
    int fish = 0;
    for (auto& [key, value] : stocked.items())
        if (key.rfind("FishCount", 0) == 0 && value.is_number()) fish += value.get<int>();
    ASSERT_GT(fish, 0) << "the first tank was stocked";
    const int earnedBefore = apptest::IntPref(stocked, "TOTAL_COIN_EARN");

    // Restarted on that save, the diver waits: piles lie in the hall, nothing is credited.
    fs::copy(dir / "stocked", dir / "waiting", fs::copy_options::recursive);
    auto [waitScene, waited] = Play("waiting", "wait.jsonl", 40);
    EXPECT_GE(ActivePiles(waitScene), 3) << "visitors watched and paid in piles";
    EXPECT_EQ(apptest::IntPref(waited, "TOTAL_COIN_EARN"), earnedBefore) << "lying piles are not money yet";
    EXPECT_EQ(lastErr.find("no \"Watched\""), std::string::npos) << "every watch ended with its clip";
    EXPECT_EQ(lastErr.find("made no progress"), std::string::npos) << "no visitor got stuck";

    // The same restart with the diver walking over the watch points collects them.
    fs::copy(dir / "stocked", dir / "collecting", fs::copy_options::recursive);
    auto [collectScene, collected] = Play("collecting", "collect.jsonl", 60);
    const int earned = apptest::IntPref(collected, "TOTAL_COIN_EARN") - earnedBefore;
    EXPECT_GE(earned, 300);
    EXPECT_EQ(earned % 100, 0) << "whole piles of 100, each credited once";
    EXPECT_EQ(Coin(collected) - Coin(stocked), earned);
}
