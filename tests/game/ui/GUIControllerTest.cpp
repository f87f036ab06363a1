/*
 * Drives the screen controller through get, show and hide requests, mostly against a tiny popup
 * template that the fixture writes as content. The first request for a name builds the screen from
 * its template and stores it in listGuis; later requests reuse that object. The tests judge the
 * result by the screen's own state, by captured log lines and by the static
 * BasePopupGUI::OpeningCount. Two tests leave the tiny popup aside: one opens the shipped loading
 * screen, the other feeds in a settings template with a broken child path.
 */
#include "UiFixture.h"

#include "engine/assets/ContentValidator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/GuiName.h"

#include <algorithm>

namespace ui_test {
namespace {

// Anchors from 0 to 1 with a zero sizeDelta stretch the popup over its parent. The closeButtons
// path starts with the root name written here, Template, even though the live object is renamed
// after its screen, so root name and path have to change together.
constexpr const char* kPopup = R"({"object": {"name": "Template", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas"},
    {"type": "BasePopupGUI", "openSounds": ["Sounds/coin"], "closeButtons": ["Template/Close"]}],
  "children": [{"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}})";

class GUIControllerTest : public UiFixture {
protected:
    // Written in the constructor so that the template exists before a test body first asks for the
    // screen.
    GUIControllerTest() { Write("GUI/TestPopup", kPopup); }
};

TEST_F(GUIControllerTest, CreatesEachScreenOnceAsAHiddenChildNamedAfterIt) {
    engine::LogCapture log;
    BaseGUI* first = gui->GetGUI("TestPopup");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gui->GetGUI("TestPopup"), first);
    // Compares whole lines, so the log text must match exactly. One line after two GetGUI calls
    // means the second call built nothing.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "[GuiController] Instantiate GUI: TestPopup"), 1);
    EXPECT_EQ(first->gameObject().Name(), "TestPopup");
    EXPECT_EQ(first->gameObject().Parent(), &gui->gameObject());
    EXPECT_FALSE(first->gameObject().ActiveSelf()) << "a new screen stays hidden until opened";
    EXPECT_FALSE(first->IsOpenning());
}

TEST_F(GUIControllerTest, ShowingAnOpenScreenPlaysNothingAndCountsThePopupOnce) {
    // The count is static and outlives a single test, so only the difference from this starting
    // value is checked.
    const int before = BasePopupGUI::OpeningCount;
    gui->ShowGUI("TestPopup");
    // This show carries a parameter, yet it must change as little as a plain repeat: the sound and
    // popup counts below stay at one.
    gui->ShowGUI("TestPopup", {std::any(1)});
    BaseGUI* screen = gui->GetGUI("TestPopup");
    EXPECT_TRUE(screen->IsOpenning());
    EXPECT_TRUE(screen->gameObject().ActiveSelf());
    EXPECT_TRUE(gui->IsShown("TestPopup"));
    EXPECT_EQ(PlaysOf("coin"), 1) << "the opening sound plays once";
    EXPECT_EQ(BasePopupGUI::OpeningCount, before + 1);

    gui->HideGUI("TestPopup");
    gui->HideGUI("TestPopup");
    EXPECT_EQ(BasePopupGUI::OpeningCount, before) << "closing a hidden popup must not move the count";
    EXPECT_FALSE(screen->gameObject().ActiveSelf());
    EXPECT_FALSE(gui->IsShown("TestPopup"));
}

TEST_F(GUIControllerTest, CloseButtonClosesThePopup) {
    const int before = BasePopupGUI::OpeningCount;
    gui->ShowGUI("TestPopup");
    BaseGUI* screen = gui->GetGUI("TestPopup");
    auto* close = screen->gameObject().FindChild("Close")->GetComponent<engine::Button>();
    ASSERT_NE(close, nullptr);
    // The press travels through the closeButtons wiring from the template; the test itself never
    // calls HideGUI.
    close->Press();
    EXPECT_FALSE(screen->IsOpenning());
    EXPECT_EQ(BasePopupGUI::OpeningCount, before);
}

TEST_F(GUIControllerTest, UnknownScreensAreReportedOnceAndDropped) {
    engine::LogCapture log;
    // Three rounds of four requests ask for the unknown name twelve times, so a count of 1 in the
    // log shows that the failure is remembered instead of being found again.
    for (int i = 0; i < 3; ++i) {
        gui->ShowGUI("NoSuchGUI");
        gui->ShowGUI("NoSuchGUI", {std::any(2)});
        gui->HideGUI("NoSuchGUI");
        EXPECT_EQ(gui->GetGUI("NoSuchGUI"), nullptr);
    }
    gui->ShowGUI("AlsoMissing", {std::any(2)});
    const auto& lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[GuiController] Not exist GUI: NoSuchGUI"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[GuiController] Instantiate GUI: NoSuchGUI"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[GuiController] "), 1) << "each unknown name once";
    EXPECT_TRUE(gui->listGuis.empty());
    EXPECT_FALSE(gui->IsShown("NoSuchGUI")) << "the last request was a hide";
}

TEST_F(GUIControllerTest, HideOfANeverOpenedScreenCreatesItHiddenAndHideAllClosesEveryScreen) {
    gui->HideGUI("TestPopup");
    // Looks in listGuis before calling GetGUI, because GetGUI creates a screen that is not there
    // and would cover up a hide that made nothing.
    ASSERT_EQ(gui->listGuis.count("TestPopup"), 1u);
    EXPECT_FALSE(gui->GetGUI("TestPopup")->gameObject().ActiveSelf());
    gui->ShowGUI("TestPopup");
    gui->HideAllGUI();
    EXPECT_FALSE(gui->GetGUI("TestPopup")->IsOpenning());
}

// Uses a plain TEST instead of the fixture because the asset root must be the shipped content, so
// types, root, world and controller are set up by hand.
TEST(LoadingScreenTemplate, OpensFromTheShippedContentWithTheGameTitle) {
    game::RegisterAllTypes();
    engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
    engine::test::TestWorld w;
    auto* gui = w->CreateObject("GUIController")->AddComponent<GUIController>();
    gui->ShowGUI(GuiName::Loading);
    BaseGUI* screen = gui->GetGUI(GuiName::Loading);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpenning());
    // One matching text is enough; the |= below keeps an earlier match when a later text differs.
    bool title = false;
    for (auto* t : screen->gameObject().GetComponentsInChildren<engine::Text>(true))
        title |= t->text() == "Aquarium";
    EXPECT_TRUE(title);
    w.StepSeconds(1.0);
    gui->HideGUI(GuiName::Loading);
    EXPECT_FALSE(screen->gameObject().ActiveSelf());
    // The store is a single shared instance, so it is cleared to keep the shipped assets from
    // reaching tests that run afterwards.
    engine::AssetStore::Instance().Clear();
}

} // namespace
} // namespace ui_test

namespace ui_test {
namespace {

// A settings screen whose sound button points at a child the template does not have.
constexpr const char* kBrokenSettings = R"({"object": {"name": "Template", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas"},
    {"type": "SettingGUI", "soundButton": "Template/Panel/Sound", "musicButton": "Template/Panel/Music",
     "buttonSprites": ["off", "on"]}],
  "children": [{"name": "Panel", "components": [{"type": "RectTransform"}],
    "children": [{"name": "Music", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]}})";

// Checks the same broken content twice: the validator must name the file and the missing path
// without opening the screen, and the controller must then refuse the screen at run time.
TEST_F(GUIControllerTest, AScreenMissingAReferencedChildIsAContentErrorAndIsDroppedQuietlyAfterOnce) {
    Write("GUI/SettingGUI", kBrokenSettings);
    auto errors = engine::ContentValidator(root).Run();
    // Joined into one text so the searches do not depend on the number or order of the errors, and
    // a failure prints them all.
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    EXPECT_NE(all.find("GUI/SettingGUI.json"), std::string::npos) << all;
    EXPECT_NE(all.find("Template/Panel/Sound"), std::string::npos) << all;
    EXPECT_EQ(all.find("Template/Panel/Music"), std::string::npos) << "only the missing child is reported\n" << all;

    engine::LogCapture log;
    // Two attempts, each followed by a frame; the single "broken reference" line counted below
    // shows that the second one does not report it again.
    for (int i = 0; i < 2; ++i) {
        gui->ShowGUI(GuiName::Setting);
        w.Step();
    }
    EXPECT_EQ(gui->GetGUI(GuiName::Setting), nullptr) << "no half-wired screen";
    const auto& lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("broken reference") != std::string::npos; }),
              1);
}

} // namespace
} // namespace ui_test
