// A new player's first minutes with the guides on, played by the real executable: each step
// of the map's tutorial chain completes on its own trigger, and none is shown again after a
// restart.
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

const char* kPayScript = R"({"t":0.5,"walk_to":"Buy Zone Tank Blue Tang","radius":0.3}
{"t":12.0,"quit":true}
)";

/// Over every sea-floor slot in turn, standing long enough at each for a dive.
const char* kFloorScript = R"({"t":0.5,"walk_to":"Sea/Sea Floor Strip/Creature Slot 1","radius":0.4}
{"t":9.0,"walk_to":"Sea/Sea Floor Strip/Creature Slot 2","radius":0.4}
{"t":17.0,"walk_to":"Sea/Sea Floor Strip/Creature Slot 3","radius":0.4}
{"t":25.0,"walk_to":"Sea/Sea Floor Strip/Creature Slot 4","radius":0.4}
{"t":33.0,"walk_to":"Sea/Sea Floor Strip/Creature Slot 5","radius":0.4}
{"t":41.0,"walk_to":"Sea/Sea Floor Strip/Creature Slot 6","radius":0.4}
{"t":49.0,"quit":true}
)";

const char* kMove = "IS_SHOWED_TUTORIAL5191c8bbaad66d5a5de77fa80f37a83d";
const char* kCatch = "IS_SHOWED_TUTORIALfd00cec23cbb8864e0e2354ba1cc93e5";
const char* kStock = "IS_SHOWED_TUTORIAL55f722302ee44544413118adab281f0d";
const char* kMoney = "IS_SHOWED_TUTORIALb68c2ac4a5423ba17ed016331ac58aa5";
const char* kPay = "IS_SHOWED_TUTORIALf5b210ee3615b14537dcf40d562cdd9c";
const char* kFloor = "IS_SHOWED_TUTORIAL74663b2557cb4c699860fa899d5142a8";
const char* kUpgrades = "IS_SHOWED_TUTORIALea5201df7511483a93410dde1b5e595c";
const char* kFloorStep = "COLLECT_STATIC_MARINER_STEP_74663b2557cb4c699860fa899d5142a8";

struct TutorialRunTest : ::testing::Test {
    TutorialRunTest() {
        dir = tmp.Path();
        std::ofstream(dir / "stock.jsonl") << apptest::FirstMinuteCatch();
        std::ofstream(dir / "idle.jsonl") << "{\"t\":3.0,\"quit\":true}\n";
        std::ofstream(dir / "wait.jsonl") << apptest::kWaitForVisitorsScript;
        std::ofstream(dir / "collect.jsonl") << apptest::kCollectVisitorPilesScript;
        std::ofstream(dir / "pay.jsonl") << kPayScript;
        std::ofstream(dir / "floor.jsonl") << kFloorScript;
        std::ofstream(dir / "upgrades.jsonl") << "{\"t\":0.5,\"walk_to\":\"Upgrade Point\",\"radius\":0.3}\n"
                                                 "{\"t\":20.0,\"quit\":true}\n";
    }

    std::pair<engine::Json, engine::Json> Play(const std::string& script, double seconds) {
        std::string err;
        auto dumps = apptest::PlaySession(dir, "data", script, seconds, &err);
        EXPECT_TRUE(dumps.second.is_object()) << err;
        return dumps;
    }

    static bool Done(const engine::Json& prefs, const char* key) { return apptest::IntPref(prefs, key) == 1; }
    /// Active objects named `name` anywhere in the dumped scenes.
    static int ActiveNamed(const engine::Json& scene, const std::string& name) {
        int n = 0;
        if (!scene.is_object() || !scene.contains("scenes")) return 0;
        for (auto& s : scene["scenes"])
            for (auto& o : s["objects"]) {
                const std::string path = o.value("path", "");
                if ((path == name || path.ends_with("/" + name)) && o.value("active", false)) ++n;
            }
        return n;
    }

    test_support::TempDir tmp;
    fs::path dir;
};

TEST_F(TutorialRunTest, EachStepCompletesOnItsTriggerAndNeverShowsAgain) {
    // A fresh save shows the joystick hint and no path guide yet.
    auto [fresh, freshPrefs] = Play("idle.jsonl", 4);
    EXPECT_EQ(ActiveNamed(fresh, "Tutorial Canvas/Move Hint"), 1);
    EXPECT_FALSE(Done(freshPrefs, kMove));

    auto [stocked, prefs] = Play("stock.jsonl", 56);
    EXPECT_TRUE(Done(prefs, kMove));
    EXPECT_TRUE(Done(prefs, kCatch));
    EXPECT_TRUE(Done(prefs, kStock));
    EXPECT_FALSE(Done(prefs, kMoney));
    // The next step runs now: one guide out, toward where visitors leave their money.
    EXPECT_EQ(ActiveNamed(stocked, "Path Tutorial"), 1);

    // A restart: finished steps stay finished, only the running one guides again.
    auto [again, againPrefs] = Play("idle.jsonl", 4);
    EXPECT_EQ(ActiveNamed(again, "Tutorial Canvas/Move Hint"), 0);
    EXPECT_TRUE(Done(againPrefs, kStock));
    EXPECT_EQ(ActiveNamed(again, "Path Tutorial"), 1);

    Play("wait.jsonl", 40);
    auto [collected, collectedPrefs] = Play("collect.jsonl", 59);
    EXPECT_TRUE(Done(collectedPrefs, kMoney));
    EXPECT_FALSE(Done(collectedPrefs, kPay));

    auto [paid, paidPrefs] = Play("pay.jsonl", 13);
    EXPECT_TRUE(Done(paidPrefs, kPay));
    // The tank bought opens the sea floor: one guide, now to a creature resting there.
    EXPECT_FALSE(Done(paidPrefs, kFloor));
    EXPECT_EQ(ActiveNamed(paid, "Path Tutorial"), 1);

    auto [floor, floorPrefs] = Play("floor.jsonl", 50);
    EXPECT_TRUE(Done(floorPrefs, kFloor));
    EXPECT_EQ(apptest::IntPref(floorPrefs, kFloorStep), 3);
    // Then to the upgrade spot, until its screen opens.
    EXPECT_FALSE(Done(floorPrefs, kUpgrades));
    EXPECT_EQ(ActiveNamed(floor, "Path Tutorial"), 1);

    auto [upgraded, upgradedPrefs] = Play("upgrades.jsonl", 21);
    EXPECT_TRUE(Done(upgradedPrefs, kUpgrades));
    EXPECT_EQ(ActiveNamed(upgraded, "Path Tutorial"), 0);

    auto [last, lastPrefs] = Play("idle.jsonl", 4);
    EXPECT_EQ(ActiveNamed(last, "Path Tutorial"), 0);
    EXPECT_EQ(ActiveNamed(last, "Tutorial Canvas/Move Hint"), 0);
}

TEST_F(TutorialRunTest, AScreenTutorialWaitsForTheTapThroughItsHoleAndAScriptedTapGivesIt) {
    const char* kDaily = "IS_COMPLETE_UI_TUTORIALdaily_quest";
    Play("idle.jsonl", 4);
    {
        // Far enough on for both play-screen buttons.
        engine::SqlitePreferenceStore save(engine::SqlitePreferenceStore::FileIn(dir / "data"));
        save.SetInt("LEVEL", 4);
    }
    // The day's reward calendar comes first at map start: claiming it closes it.
    const std::string claim = "{\"t\":2.0,\"tap\":\"GUIController/DailyRewardGUI/Panel/ClaimButton\"}\n";
    std::ofstream(dir / "wait14.jsonl") << claim << "{\"t\":16.0,\"quit\":true}\n";
    std::ofstream(dir / "tap.jsonl")
        << claim << "{\"t\":14.0,\"tap\":\"PlayGUI/DailyQuestButton\"}\n{\"t\":16.0,\"quit\":true}\n";

    // The lines go by themselves; the hole over the daily-quest button waits.
    auto [waiting, waitingPrefs] = Play("wait14.jsonl", 17);
    EXPECT_EQ(ActiveNamed(waiting, "TutorialGUI/Content/ClickTutorial"), 1);
    EXPECT_EQ(ActiveNamed(waiting, "TutorialGUI/Content/Speech"), 0);
    EXPECT_FALSE(Done(waitingPrefs, kDaily));

    auto [tapped, tappedPrefs] = Play("tap.jsonl", 17);
    EXPECT_TRUE(Done(tappedPrefs, kDaily));
    EXPECT_FALSE(Done(tappedPrefs, "IS_COMPLETE_UI_TUTORIALequipment_shop")) << "the shop's comes next";
}

} // namespace
