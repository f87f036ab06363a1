/*
 * Opens real screens from the shipped content at several window sizes and checks their measured
 * layout, then buys one upgrade and checks that its screen stops drawing meanwhile. Boot builds a
 * fresh world with the pool, the data manager and the GUI controller, in that order. ExpectLaidOut
 * then reads a screen that the test has already shown and given time to open. An ASSERT leaves
 * only the helper it stands in, so both tests look at HasFatalFailure after Boot before they touch
 * gui.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/data/ListMarinerData.h"
#include "src/data/MarinerData.h"
#include "src/data/UpgradeData.h"
#include "src/progress/upgrade/UpgradeGUI.h"
#include "src/progress/upgrade/UpgradeItem.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/GUIController.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The shipped screens, opened on a loaded save at the window shapes players use: every label
/// shows its whole text and nothing is drawn off the screen.
class ShippedScreenLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    // May be called many times in one test; each call ends the former world, so pointers taken
    // from it must not be kept. If the tables fail to load, the assertion returns before gui is
    // assigned again.
    void Boot(glm::vec2 screen) {
        w.reset(); // the old world's singletons go before the new ones wake
        w = std::make_unique<engine::test::TestWorld>();
        engine::UiSystem::Of(w->world()).SetScreenSize(screen);
        (*w)->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        // Loading is spread over frames. The wait stops as soon as the tables are in, and gives up
        // after 60 steps so that a stuck load fails the assertion below instead of hanging.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w->Step();
        ASSERT_TRUE(data->IsLoadedDatas());
        gui = (*w)->CreateObject("GUIController")->AddComponent<GUIController>();
        w->Step();
    }

    /// The creature whose name takes the most room, as the level-up popup would show it.
    std::shared_ptr<MarinerData> LongestNamedCreature() const {
        std::shared_ptr<MarinerData> longest;
        const ListMarinerData* all = data->AllMarinerDatas();
        // A missing list is replaced by an empty one of the same type, so the loop simply does not
        // run and the result is null. Of equally long names the first is kept.
        for (const auto& m : all ? all->Datas : decltype(all->Datas){})
            if (m && (!longest || m->Name.size() > longest->Name.size())) longest = m;
        return longest;
    }

    // A missing screen ends the check at once, while layout misses are EXPECTs, so a single run
    // reports each label and graphic that is out of place.
    void ExpectLaidOut(const std::string& screen, glm::vec2 size) {
        BaseGUI* g = gui->GetGUI(screen);
        ASSERT_NE(g, nullptr) << screen << " at " << size.x << "x" << size.y;
        const std::string where = screen + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        for (engine::Text* t : g->gameObject().GetComponentsInChildren<engine::Text>()) {
            const engine::TextLayoutResult& r = t->Layout();
            EXPECT_TRUE(r.fits) << where << ": \"" << t->text() << "\" in " << t->gameObject().Name()
                                << " does not fit its box";
        }
        for (engine::Graphic* graphic : g->gameObject().GetComponentsInChildren<engine::Graphic>()) {
            engine::RectTransform* rt = graphic->gameObject().GetComponent<engine::RectTransform>();
            if (!rt) continue;
            glm::vec3 c[4];
            rt->GetWorldCorners(c);
            // Two opposite corners give the box. Taking min and max keeps the range ordered even
            // if the rectangle is mirrored: corners at x 300 and 100 still read as 100..300.
            const float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
            const float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
            // One unit of tolerance for rounding: on a 1280 wide screen a right edge at 1280.8
            // passes and one at 1281.5 fails.
            const float slack = 1.0f;
            EXPECT_TRUE(left >= -slack && bottom >= -slack && right <= size.x + slack && top <= size.y + slack)
                << where << ": " << graphic->gameObject().Name() << " spans x " << left << ".." << right << ", y "
                << bottom << ".." << top;
        }
    }

    // Owns everything below; data and gui are borrowed from it and die with it.
    std::unique_ptr<engine::test::TestWorld> w;
    DataManager* data = nullptr;
    GUIController* gui = nullptr;
};

TEST_F(ShippedScreenLayout, EveryLabelFitsAndNothingLeavesTheScreen) {
    const std::vector<glm::vec2> sizes = {{1280, 720}, {720, 1280}, {390, 844}, {1920, 1080}, {600, 1400}};
    const std::vector<std::string> screens = {"UpgradeGUI", "SettingGUI", "LevelUpGUI", "GamePlayMiniGameGUI",
                                              "WinMiniGameGUI"};
    for (glm::vec2 size : sizes) {
        Boot(size);
        if (HasFatalFailure()) return;
        for (const std::string& screen : screens) {
            // This popup is opened with a level and a creature. A two-digit level and the longest
            // name make its labels as demanding as the test can.
            if (screen == "LevelUpGUI")
                gui->ShowGUI(screen, std::vector<std::any>{99, LongestNamedCreature()});
            else
                gui->ShowGUI(screen);
            // Past the opening animations, so the panels are at their full size.
            w->StepSeconds(1.5);
            ExpectLaidOut(screen, size);
            gui->HideGUI(screen);
            // Leaves time for the closing before the next screen opens in the same world.
            w->StepSeconds(1.0);
        }
    }
}

TEST_F(ShippedScreenLayout, TheUpgradeShowIsSeenWithoutTheScreenDimmingIt) {
    Boot({1280, 720});
    if (HasFatalFailure()) return;
    w->prefs().SetInt("COIN", 5000);
    gui->ShowGUI("UpgradeGUI");
    w->StepSeconds(1.0);
    auto* screen = dynamic_cast<UpgradeGUI*>(gui->GetGUI("UpgradeGUI"));
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->upgradeItems.empty());
    UpgradeItem* row = screen->upgradeItems.front().Get();
    ASSERT_TRUE(row && row->currentData && row->coinUpgradeButton);
    // Searches again at each call, so the same lambda serves before, during and after the show.
    auto drawn = [&] { return screen->gameObject().GetComponentsInChildren<engine::Graphic>().size(); };
    // Without this the zero expected during the show could pass on a screen that never drew.
    ASSERT_GT(drawn(), 0u);

    // The handler is called directly, with no tap or raycast. The level must rise within the call,
    // before a frame is stepped.
    row->coinUpgradeButton->onClick();
    ASSERT_EQ(row->currentData->Level(), 1);
    w->Step();
    EXPECT_EQ(drawn(), 0u) << "no panel and no dim over the show";
    // Waits out the row's own duration plus half a second: an upgrade of 3 s is checked after a
    // further 3.5 s.
    w->StepSeconds(row->currentData->TimeUpgrade + 0.5);
    EXPECT_GT(drawn(), 0u) << "the screen is back after the show";
    EXPECT_TRUE(screen->upgradeItemsParent->ActiveInHierarchy());
}

} // namespace
