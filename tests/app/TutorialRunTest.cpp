// A new player's first minutes with the guides on, played by the real executable: each step
// of the map's tutorial chain completes on its own trigger, and none is shown again after a
// restart.
#include "engine/assets/Json.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Catch a bag of clownfish and stock the first tank, as the whole-game run does.
const char* kStockScript = R"({"t":1.0,"walk_to":"Swim Area Clownfish","radius":3}
{"t":10.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":14.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":18.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":22.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":26.0,"walk_to":"Sea/Swim Areas/Swim Area Clownfish/Fish","radius":0.5}
{"t":30.0,"walk_to":"Tank Clownfish","radius":2.2}
{"t":55.0,"quit":true}
)";
// Visitors watch while the diver waits, then the diver walks over the piles they left, then
// onto the first buy zone.
const char* kWaitScript = R"({"t":39.0,"quit":true}
)";
const char* kCollectScript = R"({"t":40.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 1","radius":0.3}
{"t":44.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 2","radius":0.3}
{"t":47.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 3","radius":0.3}
{"t":50.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 4","radius":0.3}
{"t":53.0,"walk_to":"Exhibition Clownfish/Visit Positions/Visit 5","radius":0.3}
{"t":58.0,"quit":true}
)";
const char* kPayScript = R"({"t":0.5,"walk_to":"Buy Zone Tank Blue Tang","radius":0.3}
{"t":12.0,"quit":true}
)";

const char* kMove = "IS_SHOWED_TUTORIAL5191c8bbaad66d5a5de77fa80f37a83d";
const char* kCatch = "IS_SHOWED_TUTORIALfd00cec23cbb8864e0e2354ba1cc93e5";
const char* kStock = "IS_SHOWED_TUTORIAL55f722302ee44544413118adab281f0d";
const char* kMoney = "IS_SHOWED_TUTORIALb68c2ac4a5423ba17ed016331ac58aa5";
const char* kPay = "IS_SHOWED_TUTORIALf5b210ee3615b14537dcf40d562cdd9c";

struct TutorialRunTest : ::testing::Test {
    TutorialRunTest() {
        dir = tmp.Path();
        std::ofstream(dir / "stock.jsonl") << kStockScript;
        std::ofstream(dir / "idle.jsonl") << "{\"t\":3.0,\"quit\":true}\n";
        std::ofstream(dir / "wait.jsonl") << kWaitScript;
        std::ofstream(dir / "collect.jsonl") << kCollectScript;
        std::ofstream(dir / "pay.jsonl") << kPayScript;
    }

    std::pair<engine::Json, engine::Json> Play(const std::string& script, double seconds) {
        auto r = apptest::RunGame({"--headless", "--seconds", std::to_string(seconds), "--seed", "7", "--data-dir",
                                   (dir / "data").string(), "--script", (dir / script).string(), "--dump-scene",
                                   "--dump-prefs"},
                                  dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return apptest::SceneAndPrefs(r.out);
    }

    static bool Done(const engine::Json& prefs, const char* key) {
        return prefs.is_object() && prefs.contains(key) && prefs[key].is_number() && prefs[key].get<int>() == 1;
    }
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
    EXPECT_EQ(ActiveNamed(paid, "Path Tutorial"), 0);

    auto [last, lastPrefs] = Play("idle.jsonl", 4);
    EXPECT_EQ(ActiveNamed(last, "Path Tutorial"), 0);
    EXPECT_EQ(ActiveNamed(last, "Tutorial Canvas/Move Hint"), 0);
}

} // namespace
