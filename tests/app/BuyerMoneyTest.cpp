// The second money road, played by the real executable: the shop tank stocked, buyers at
// level 1 take its fish, queue at the cashier desk, pay into its money container while the
// diver stands at the desk, and the diver walking into the container collects the takings.
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The diver steps away from the shop tank (where the stocking run left it), stays away from the
// desk and only walks into the money container.
const char* kCollectScript = R"({"t":1.0,"walk_to":"Tank Clownfish","radius":2.5}
{"t":100.0,"walk_to":"Shop/Cashier Desk/Money Container","radius":0.3}
{"t":112.0,"quit":true}
)";

// The diver waits at the desk while buyers come, then walks into the money container.
const char* kServeScript = R"({"t":1.0,"walk_to":"Shop/Cashier Desk/Cash Point","radius":0.3}
{"t":70.0,"walk_to":"Shop/Cashier Desk/Money Container","radius":0.3}
{"t":82.0,"quit":true}
)";

struct BuyerMoneyTest : ::testing::Test {
    BuyerMoneyTest() {
        dir = tmp.Path();
        std::ofstream(dir / "stock.jsonl") << apptest::FirstMinuteCatch("Shop/Shop Tank Clownfish");
        std::ofstream(dir / "serve.jsonl") << kServeScript;
        std::ofstream(dir / "collect.jsonl") << kCollectScript;
    }

    /// One session on the save in `dataDir`; the scene and save dumps at its end.
    std::pair<engine::Json, engine::Json> Play(const std::string& dataDir, const std::string& script, double seconds) {
        auto dumps = apptest::PlaySession(dir, dataDir, script, seconds, &lastErr);
        EXPECT_TRUE(dumps.second.is_object()) << lastErr;
        return dumps;
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    /// The shipped price of a clownfish.
    static int ClownfishPrice() {
        std::ifstream in(fs::path(AQUARIUM_CONTENT_DIR) / "Datas" / "AllMariner.json");
        const engine::Json all = engine::Json::parse(in, nullptr, false);
        const engine::Json* found = nullptr;
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& j) {
            if (found) return;
            if (j.is_object()) {
                if (j.value("ID", std::string()) == "clownfish") found = &j;
                for (auto& [k, v] : j.items())
                    walk(v);
            } else if (j.is_array()) {
                for (auto& v : j)
                    walk(v);
            }
        };
        walk(all);
        return found ? found->value("Price", 0) : 0;
    }

    /// A save with the shop tank stocked by play, at the level buyers come from; its fish count.
    int StockedAtLevelOne(bool cashierHired) {
        auto [scene, stocked] = Play("stocked", "stock.jsonl", 60);
        EXPECT_TRUE(stocked.is_object());
        EXPECT_EQ(apptest::IntPref(stocked, "FIRST_CASH_KEY", 1), 1) << "no buyer below level 1";
        earnedBefore = apptest::IntPref(stocked, "TOTAL_COIN_EARN");
        // Buyers come from level 1, the level the first tank bought brings.
        engine::SqlitePreferenceStore save(engine::SqlitePreferenceStore::FileIn(dir / "stocked"));
        save.SetInt("LEVEL", 1);
        if (cashierHired) save.SetInt(std::string("IS_UNLOCK_BUY_ZONE") + kCashierID, 1);
        return apptest::IntPref(stocked, kShopTankKey);
    }

    static constexpr const char* kShopTankKey = "FishCount5f0c2a9e7b1d4c3e8a6f2b9d0e4c7a15";
    static constexpr const char* kReceivedKey = "MoneyContainerReceivec41e7d2a9f3b4e8c9d1a6b5f2e7c3d80";
    static constexpr const char* kCashierID = "8d3b6f1e2a7c4d9e0b5a3c6f1d8e2a47";

    test_support::TempDir tmp;
    int earnedBefore = 0;
    fs::path dir;
    std::string lastErr;
};

} // namespace

TEST_F(BuyerMoneyTest, BuyersPayAtTheDeskIntoTheContainerAndTheDiverCollectsIt) {
    const int fish = StockedAtLevelOne(false);
    ASSERT_GE(fish, 5) << "the shop tank was stocked for the five the first payment waits for";
    auto [scene, served] = Play("stocked", "serve.jsonl", 85);
    ASSERT_TRUE(served.is_object());
    EXPECT_EQ(apptest::IntPref(served, "FIRST_CASH_KEY", 1), 0) << "the first payment was taken";
    EXPECT_GE(fish - apptest::IntPref(served, kShopTankKey), 5);
    const int price = ClownfishPrice();
    ASSERT_GT(price, 0);
    EXPECT_EQ(apptest::IntPref(served, kReceivedKey), 0) << "handed to the diver";
    const int earned = apptest::IntPref(served, "TOTAL_COIN_EARN") - earnedBefore;
    EXPECT_GE(earned, 5 * price) << "at least the first five sales reached the coins";
    EXPECT_EQ(earned % price, 0) << "whole sales, each credited once";
    EXPECT_LE(Count(lastErr, "made no progress"), 2) << "a buyer held up by the queue is sent home, rarely";
}

TEST_F(BuyerMoneyTest, AHiredCashierTakesThePaymentsWithoutTheDiver) {
    const int fish = StockedAtLevelOne(true);
    ASSERT_GE(fish, 5);
    auto [scene, served] = Play("stocked", "collect.jsonl", 115);
    ASSERT_TRUE(served.is_object());
    EXPECT_EQ(apptest::IntPref(served, "FIRST_CASH_KEY", 1), 0) << "the cashier took the first payment";
    const int price = ClownfishPrice();
    const int earned = apptest::IntPref(served, "TOTAL_COIN_EARN") - earnedBefore;
    EXPECT_GE(earned, 5 * price);
    EXPECT_EQ(earned % price, 0);
    EXPECT_LE(Count(lastErr, "made no progress"), 2) << "a buyer held up by the queue is sent home, rarely";
    EXPECT_EQ(lastErr.find("can't reach its desk"), std::string::npos);
}
