// The reward calendar in the shipped game: it pops up at the map start of a player who has
// reached its level, scripted play goes on under it, and its claim button pays the day.
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kScreen = "GUIController/DailyRewardGUI";

class DailyRewardRun : public ::testing::Test {
protected:
    // The save is written before any session starts, so the game finds level 2 and 10 coins on its
    // first launch. The store is local to SetUp and is gone by the time the test body runs the
    // game on the same folder.
    void SetUp() override {
        dir = tmp.Path();
        fs::create_directories(dir / "data");
        engine::SqlitePreferenceStore store(engine::SqlitePreferenceStore::FileIn(dir / "data"));
        store.SetInt("LEVEL", 2);
        store.SetInt("COIN", 10);
    }

    // Calls within one test share the data folder, so a second call picks up what the first one
    // saved, while the script file is overwritten. A session that exits with an error yields two
    // null values, which fail the object check and print its stderr.
    std::pair<engine::Json, engine::Json> Run(const std::string& script, double seconds) {
        std::ofstream(dir / "script.jsonl") << script;
        std::string err;
        auto dumps = apptest::PlaySession(dir, "data", "script.jsonl", seconds, &err);
        EXPECT_TRUE(dumps.second.is_object()) << err;
        return dumps;
    }

    // An object that is missing and one that is inactive both give false.
    static bool Active(const engine::Json& scenes, const std::string& path) {
        if (!scenes.is_object() || !scenes.contains("scenes")) return false;
        for (auto& s : scenes["scenes"])
            for (auto& o : s["objects"])
                if (o["path"] == path) return o.value("active", false);
        return false;
    }

    test_support::TempDir tmp;
    fs::path dir;
};

} // namespace

TEST_F(DailyRewardRun, TheCalendarOpensAtMapStartAndScriptedPlayGoesOnUnderIt) {
    auto [scenes, prefs] = Run(apptest::FirstMinuteCatch(), 56);
    EXPECT_TRUE(Active(scenes, kScreen)) << "still waiting to be claimed";
    EXPECT_EQ(apptest::IntPref(prefs, "CURRENT_DAILY_REWARD_DAY"), 1);
    int stocked = 0;
    for (auto& [key, value] : prefs.items())
        if (key.rfind("FishCount", 0) == 0 && value.is_number()) stocked += value.get<int>();
    EXPECT_GT(stocked, 0) << "the diver caught and stocked fish with the calendar open";
}

TEST_F(DailyRewardRun, TheClaimButtonPaysTheDayAndTheNextStartTheSameDayOpensNothing) {
    // The tap at 2 s leaves 4 s before the quit for the coins to land: 10 from SetUp plus 100 make
    // 110.
    auto [scenes, prefs] =
        Run(std::string("{\"t\":2,\"tap\":\"") + kScreen + "/Panel/ClaimButton\"}\n{\"t\":6,\"quit\":true}\n", 8);
    EXPECT_EQ(apptest::IntPref(prefs, "IS_CLAIM_REWARD_AT0"), 1);
    EXPECT_EQ(apptest::IntPref(prefs, "COIN"), 110) << "the first day's 100 coins, landed";
    EXPECT_FALSE(Active(scenes, kScreen));

    // Plays on the save just claimed, so the day counter must still read 1.
    auto [again, later] = Run("{\"t\":3,\"quit\":true}\n", 4);
    EXPECT_FALSE(Active(again, kScreen));
    EXPECT_EQ(apptest::IntPref(later, "CURRENT_DAILY_REWARD_DAY"), 1);
}
