/*
 * Tests the multiplier wheel as a plain function of its angle, and the level-up popup through the
 * GUI controller. The wheel needs no world, so its cases are a table of angles and results. The
 * popup is built from a JSON template written by the fixture, opened with a level and a creature,
 * and watched through its static close event.
 */
#include "engine/ui/Text.h"
#include "src/data/DataManager.h"
#include "src/data/MarinerData.h"
#include "src/ui/play/GetMoreFishGUI.h"
#include "src/ui/play/LevelUpGUI.h"
#include "tests/game/ui/UiFixture.h"

#include <memory>

namespace {

// One row of the wheel table; name becomes part of the test's name, so it has to be unique and
// free of spaces.
struct WheelCase {
    const char* name;
    float angle;
    int multiplier;
};

class Wheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(Wheel, AngleGivesItsMultiplier) {
    EXPECT_EQ(GetMoreFishGUI::Multiplier(GetParam().angle), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(
    MoreFishWheel, Wheel,
    ::testing::Values(WheelCase{"Straight", 0.0f, 7}, WheelCase{"ThreeFiftyReadsMinusTen", 350.0f, 7},
                      WheelCase{"SeventyFourExactly", 74.0f, 2}, WheelCase{"JustBelowSeventyFour", 73.9f, 3},
                      WheelCase{"FifteenPointOne", 15.1f, 5}, WheelCase{"MinusFifteenPointThree", -15.3f, 7},
                      WheelCase{"MinusFortyFour", -44.0f, 5}, WheelCase{"MinusSeventyTwoPointTwo", -72.2f, 3},
                      WheelCase{"MinusEighty", -80.0f, 2}, WheelCase{"Behind", 180.0f, 2},
                      WheelCase{"FullTurnMore", 370.0f, 7}),
    [](const auto& info) { return std::string(info.param.name); });

/// The level-up popup from a scratch template, over a saved-state manager.
class LevelUpPopup : public ui_test::UiFixture {
protected:
    LevelUpPopup() {
        // The text fields name their targets by path from the template's root, so renaming a child
        // here means changing its path too.
        Write("GUI/LevelUpGUI", R"({"object": {"name": "LevelUpGUI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "LevelUpGUI", "levelText": "LevelUpGUI/Level", "fishNameText": "LevelUpGUI/Name",
             "fishPriceText": "LevelUpGUI/Price"}],
          "children": [
            {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
        w->CreateObject("DataManager")->AddComponent<DataManager>();
        fish = std::make_shared<MarinerData>();
        fish->ID = "clownfish";
        fish->Name = "Clownfish";
        fish->Price = 12;
        // The event belongs to the class and not to one popup, and the callback uses this fixture,
        // so the subscription is held as a member beside the counter.
        closedSub = LevelUpGUI::OnClosed.Subscribe([this](const MarinerData&) { ++closed; });
        w.Step();
    }
    // Null if the controller returns null or a screen of another type.
    LevelUpGUI* Popup() { return dynamic_cast<LevelUpGUI*>(gui->GetGUI("LevelUpGUI")); }

    std::shared_ptr<MarinerData> fish;
    int closed = 0;
    engine::Subscription closedSub;
};

TEST_F(LevelUpPopup, ShowsTheCreatureAndASecondOpeningKeepsTheFirst) {
    gui->ShowGUI("LevelUpGUI", {std::any(3), std::any(fish)});
    LevelUpGUI* p = Popup();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->levelText->text(), "3");
    EXPECT_EQ(p->fishNameText->text(), "Clownfish");
    EXPECT_EQ(p->fishPriceText->text(), "12");
    // Read while the popup is already open, so the second ShowGUI must leave it unchanged.
    const int open = BasePopupGUI::OpeningCount;
    auto other = std::make_shared<MarinerData>();
    other->Name = "Angelfish";
    gui->ShowGUI("LevelUpGUI", {std::any(4), std::any(other)});
    EXPECT_EQ(p->fishNameText->text(), "Clownfish");
    EXPECT_EQ(p->currentData, fish);
    EXPECT_EQ(BasePopupGUI::OpeningCount, open) << "only real transitions count";
    // OpeningCount is shared by the whole class; closing here keeps this opening from being left
    // in it.
    gui->HideGUI("LevelUpGUI");
}

TEST_F(LevelUpPopup, CloseEndsQuietlyBelowTheOfferLevelOrWithoutATank) {
    // Level 0 is below the offer level; at level 5 there is no tank for the creature.
    for (int level : {0, 5}) {
        // The saved level is set before the popup opens, and matches the level passed to it.
        w.prefs().SetInt("LEVEL", level);
        gui->ShowGUI("LevelUpGUI", {std::any(level), std::any(fish)});
        gui->HideGUI("LevelUpGUI");
        w.Step(3);
        EXPECT_FALSE(gui->IsShown("MoreFishGUI")) << level;
        // The counter is not reset between rounds, so it must stay at zero through both.
        EXPECT_EQ(closed, 0) << level;
    }
    gui->HideGUI("LevelUpGUI"); // closing a hidden popup runs no close sequence
    EXPECT_EQ(closed, 0);
}

} // namespace
