/*
 * Tests the tutorials drawn over the screen: a bubble that types lines, a filter whose hole lets a
 * tap through to the button beneath, and the overlay that runs first one and then the other. After
 * the last tap the overlay saves completion, drops a curtain and reports back once the curtain has
 * gone. The manager on top chooses which tutorial is due at the player's level, and skipping marks
 * them all done. Most checks depend on timing: 0.05 seconds per typed character, then a one-second
 * pause after each line.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/game/DebugCheats.h"
#include "src/tutorial/AquariumTutorialManager.h"
#include "src/tutorial/ClickTutorial.h"
#include "src/tutorial/Speech.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialGUI.h"
#include "src/tutorial/TutorialHoleController.h"
#include "src/tutorial/TutorialTrigger.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using BrivoExtension::PreferenceStoreExtension;

/// The play screen in miniature under the tutorial overlay: a 200×100 button in the middle of
/// the 720×1280 screen (x 260..460, y 590..690), then the overlay's bubble at the bottom, its
/// tap guide (a full-screen filter with a hole) and its curtain.
class ScreenTutorialTest : public engine::test::UiFixture {
protected:
    void SetUp() override {
        // The base class sets up the world, input and event system used below, so it has to run
        // first.
        UiFixture::SetUp();
        engine::UiImage* target = Box("Button", nullptr, {200, 100});
        button = target->gameObject().AddComponent<engine::Button>();
        buttonClicks = button->onClick.Subscribe([this] { ++clicks; });

        engine::GameObject* root = &Element("TutorialGUI", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject();
        content = Element("Content", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});

        engine::UiImage* filter = Element("Click", &content->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})
                                      ->gameObject()
                                      .AddComponent<engine::UiImage>();
        // Fully transparent, yet it still stands between a touch and the button everywhere outside
        // the hole.
        filter->color = engine::Color{0, 0, 0, 0};
        // The 10×10 size is a starting value; the tap guide resizes the hole to fit its step.
        hole = Element("Hole", &filter->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        filter->gameObject().AddComponent<TutorialHoleController>()->hole.Reset(hole);
        click = filter->gameObject().AddComponent<ClickTutorial>();
        // The guide and the hole controller share one rectangle, so moving it shifts both the
        // visible hole and the area that lets taps through.
        click->mask.Reset(hole);

        // Offset -500 from the centre puts the bubble around y 1140 in touch coordinates, which
        // count downwards; the tests tap it there.
        engine::UiImage* bubble = Box("Speech", &content->gameObject(), {600, 200}, {0, -500});
        speechText = w->CreateObject("Text", &bubble->gameObject())->AddComponent<engine::Text>();
        speechText->gameObject().AddComponent<engine::RectTransform>();
        speech = bubble->gameObject().AddComponent<Speech>();
        speech->mainButton.Reset(bubble->gameObject().AddComponent<engine::Button>());
        speech->speechText.Reset(speechText);
        speech->timeDoText = 0.05f;

        curtain = &Box("Curtain", root, {720, 1280})->gameObject();
        gui = root->AddComponent<TutorialGUI>();
        gui->speech.Reset(speech);
        gui->clickTutorial.Reset(click);
        gui->curtain.Reset(curtain);
        gui->content.Reset(&content->gameObject());
        // The first frame runs after all references are filled in.
        w.Step();
    }

    /// A screen tutorial over the middle button.
    static std::shared_ptr<TutorialData> Data(const std::string& id, std::vector<std::string> lines, int holes = 1) {
        auto d = std::make_shared<TutorialData>();
        d->ID = id;
        d->Conversation = std::move(lines);
        // Each hole is described by the button's own rectangle. Zero holes make a tutorial that
        // only talks.
        for (int i = 0; i < holes; ++i)
            d->ClickTutorial_.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
        return d;
    }
    void Press(glm::vec2 p) {
        // A frame passes after the press and another after the release, so the two are seen as
        // separate events.
        input->PointerDown(0, p);
        w.Step();
    }
    void Release(glm::vec2 p) {
        input->PointerUp(0, p);
        w.Step();
    }

    static constexpr glm::vec2 kInHole{360, 640};
    // The button starts at x 260, but the hole is 180 wide and starts at 360 - 90 = 270, so x 265
    // is on the button yet covered.
    static constexpr glm::vec2 kOnButtonOutsideHole{265, 640};
    static constexpr glm::vec2 kElsewhere{100, 100};

    engine::Button* button = nullptr;
    engine::Subscription buttonClicks;
    int clicks = 0;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* hole = nullptr;
    ClickTutorial* click = nullptr;
    Speech* speech = nullptr;
    engine::Text* speechText = nullptr;
    engine::GameObject* curtain = nullptr;
    TutorialGUI* gui = nullptr;
};

TEST_F(ScreenTutorialTest, TypedLinesKeepTheirTagsAndWholeCharacters) {
    struct Case {
        const char* line;
        std::size_t shown;
        const char* typed;
        std::size_t visible;
    };
    // Lengths count what the player sees. Tags cost nothing and are always closed, so 2 of "red"
    // gives "re" plus its closing tag; the two bytes of é are one character; a lone "<" is plain
    // text; asking for 10 of "abc" gives all 3.
    for (const Case c :
         {Case{"hello", 3, "hel", 5}, Case{"<color=#F39C12>red</color> sky", 2, "<color=#F39C12>re</color>", 7},
          Case{"<b>a</b>b", 0, "<b></b>", 2}, Case{"h\xC3\xA9llo", 2, "h\xC3\xA9", 5}, Case{"a < b", 3, "a <", 5},
          Case{"abc", 10, "abc", 3}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Speech::TypedPart(c.line, c.shown), c.typed);
        EXPECT_EQ(Speech::VisibleLength(c.line), c.visible);
    }
}

TEST_F(ScreenTutorialTest, ConversationTypesEachLineMovesOnByItselfAndFinishesOnce) {
    int finished = 0;
    speech->StartConversation({"abcdefghij0123456789", "second_line"}, [&] { ++finished; });
    EXPECT_TRUE(speech->gameObject().ActiveSelf());
    // 20 characters at 0.05 s each: half the line after half a second.
    w.StepSeconds(0.5);
    EXPECT_TRUE(speech->isTexting);
    // One character of slack, because typing advances in whole frames.
    EXPECT_NEAR(static_cast<double>(speechText->text().size()), 10.0, 1.0);
    // 1.05 seconds in all, just past the 1.0 the line needs.
    w.StepSeconds(0.55);
    EXPECT_FALSE(speech->isTexting);
    EXPECT_EQ(speechText->text(), "abcdefghij0123456789");
    // The whole line stays a second, then the next one starts with nobody tapping.
    w.StepSeconds(0.9);
    EXPECT_EQ(speech->conversationIndex, 0);
    w.StepSeconds(0.2);
    EXPECT_EQ(speech->conversationIndex, 1);
    // An underscore in the data becomes a line break in the bubble.
    EXPECT_EQ(speech->CurrentLine(), "second\nline");
    // The last line needs 11 × 0.05 + 1 = 1.55 seconds, so three are plenty.
    w.StepSeconds(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(speech->gameObject().ActiveSelf());
    // A late tap on a finished conversation must not report the end again.
    speech->OnClick();
    w.StepSeconds(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTutorialTest, AHiddenBubbleTakesUpItsLineWhereItWas) {
    int finished = 0;
    speech->StartConversation({"abcdefghij0123456789", "next"}, [&] { ++finished; });
    w.StepSeconds(0.5);
    const std::string shown = speechText->text();
    content->gameObject().SetActive(false); // a popup over the overlay
    // Longer than the whole conversation takes (about 3.2 seconds), so a clock that kept running
    // while hidden would have finished it.
    w.StepSeconds(5.0);
    content->gameObject().SetActive(true);
    w.Step();
    EXPECT_TRUE(speech->isTexting);
    EXPECT_EQ(speech->conversationIndex, 0);
    EXPECT_NEAR(static_cast<double>(speechText->text().size()), static_cast<double>(shown.size()), 1.0);
    w.StepSeconds(4.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTutorialTest, ATapOnTheBubbleShowsTheWholeLineAndASecondMovesOn) {
    int finished = 0;
    speech->StartConversation({"a long line to type", "last"}, [&] { ++finished; });
    // About 4 of the 19 characters are out, so the first tap lands in the middle of the typing.
    w.StepSeconds(0.2);
    ASSERT_TRUE(speech->isTexting);
    Tap({360, 1140});
    EXPECT_FALSE(speech->isTexting);
    EXPECT_EQ(speechText->text(), "a long line to type");
    EXPECT_EQ(speech->conversationIndex, 0);
    Tap({360, 1140});
    EXPECT_EQ(speech->conversationIndex, 1);
    Tap({360, 1140});
    Tap({360, 1140});
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTutorialTest, OnlyATapStartedAndEndedInsideTheHoleMovesOn) {
    struct Case {
        const char* name;
        glm::vec2 down, up;
        bool movesOn;
        bool reachesButton;
    };
    for (const Case c :
         {Case{"inside, inside", kInHole, kInHole, true, true},
          Case{"inside, released outside", kInHole, kElsewhere, false, false},
          Case{"outside, released inside", kElsewhere, kInHole, false, false},
          Case{"on the button but outside the hole", kOnButtonOutsideHole, kOnButtonOutsideHole, false, false}}) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        clicks = 0;
        // Two identical steps: a tap counted twice would run through both and finish, so stopping
        // at index 1 proves it counted once.
        ListClickTutorialData steps;
        steps.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
        steps.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
        click->StartNewClickTutorial(steps, [&] { ++finished; });
        w.Step();
        // The hole is a tenth smaller than the button it uncovers.
        EXPECT_EQ(hole->SizeDelta(), glm::vec2(180, 90));
        Press(c.down);
        Release(c.up);
        // One tap is one step, however many ways it is seen.
        EXPECT_EQ(click->currentIndex, c.movesOn ? 1 : 0);
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
        // Ends the guide while `finished` still exists, since the callback refers to that local,
        // and leaves nothing running for the next case.
        click->FinishTutorial();
    }
}

TEST_F(ScreenTutorialTest, AScriptedPressThroughTheHoleCountsOnceAndACoveredOneNotAtAll) {
    int finished = 0;
    ListClickTutorialData steps;
    steps.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
    steps.Steps.push_back({{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
    click->StartNewClickTutorial(steps, [&] { ++finished; });
    w.Step();
    // Goes through the event system to the button, and returns whether the press reached it.
    EXPECT_TRUE(events->Tap(button->gameObject()));
    w.Step();
    EXPECT_EQ(click->currentIndex, 1) << "one press is one step";
    EXPECT_EQ(finished, 0);

    // Moved off the button: the mask covers it and a press reaches nothing.
    hole->SetAnchoredPosition({0, 400});
    EXPECT_FALSE(events->Tap(button->gameObject()));
    w.Step();
    EXPECT_EQ(click->currentIndex, 1);
}

TEST_F(ScreenTutorialTest, TheOverlaySpeaksThenWaitsForTheTapThenSavesAndFinishesAfterTheCurtain) {
    auto data = Data("daily", {"hi"});
    int finished = 0;
    gui->ShowTutorial(data, [&] { ++finished; });
    EXPECT_TRUE(speech->gameObject().ActiveSelf());
    EXPECT_FALSE(click->gameObject().ActiveSelf());
    // "hi" takes 0.1 seconds to type plus the one-second pause, so the bubble has handed over to
    // the tap guide by now.
    w.StepSeconds(1.5);
    EXPECT_FALSE(speech->gameObject().ActiveSelf());
    ASSERT_TRUE(click->IsShowing());
    // The taps wait: nothing moves on by itself.
    w.StepSeconds(10.0);
    EXPECT_FALSE(data->IsCompleted());
    Tap(kInHole);
    // Completion is saved on the tap, before the curtain is gone, so quitting during the curtain
    // does not lose it; the caller hears of it only afterwards.
    EXPECT_TRUE(data->IsCompleted());
    EXPECT_TRUE(PreferenceStoreExtension::GetBool("IS_COMPLETE_UI_TUTORIALdaily", false));
    EXPECT_TRUE(curtain->ActiveSelf());
    EXPECT_EQ(finished, 0);
    w.StepSeconds(1.1);
    EXPECT_FALSE(curtain->ActiveSelf());
    EXPECT_EQ(finished, 1);
    w.StepSeconds(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTutorialTest, NoLinesGoesStraightToTheTapsAndNoHolesCompletesAfterTheLines) {
    auto tapsOnly = Data("taps", {});
    // A null callback is accepted: the caller need not listen for the end.
    gui->ShowTutorial(tapsOnly, nullptr);
    EXPECT_TRUE(click->IsShowing());
    EXPECT_FALSE(speech->gameObject().ActiveSelf());
    Tap(kInHole);
    EXPECT_TRUE(tapsOnly->IsCompleted());
    // Lets the curtain finish before the next tutorial is shown.
    w.StepSeconds(1.2);

    auto talkOnly = Data("talk", {"a"}, 0);
    gui->ShowTutorial(talkOnly, nullptr);
    // One character and the pause take 1.05 seconds; with no holes, completion follows without a
    // tap.
    w.StepSeconds(1.3);
    EXPECT_TRUE(talkOnly->IsCompleted());
    EXPECT_FALSE(click->IsShowing());
}

/// The tutorial manager over the overlay, with the map's one-time steps beside it.
class ScreenTutorialManagerTest : public ScreenTutorialTest {
protected:
    AquariumTutorialManager* Manager(int level) {
        // The level is written before the manager exists, so it starts with the right value.
        w.prefs().SetInt("LEVEL", level);
        auto* m = w->CreateObject("Manager")->AddComponent<AquariumTutorialManager>();
        m->dailyClickTutorial.asset = daily;
        m->shopClickTutorial.asset = shop;
        return m;
    }
    Tutorial* Step(const std::string& id) {
        engine::GameObject* g = w->CreateObject("Step " + id);
        g->AddComponent<DataIdentifier>()->UniqueID = id;
        return g->AddComponent<Tutorial>();
    }
    /// Through the lines and the one tap of the tutorial showing now.
    void PlayThrough() {
        // More than either line needs, "Quests!" being the longer at 7 × 0.05 + 1 = 1.35 seconds.
        // The tap then completes the tutorial and the last wait outlasts the curtain.
        w.StepSeconds(4.0);
        Tap(kInHole);
        w.StepSeconds(1.2);
    }

    std::shared_ptr<TutorialData> daily = Data("daily_quest", {"Quests!"});
    std::shared_ptr<TutorialData> shop = Data("equipment_shop", {"Shop!"});
};

TEST_F(ScreenTutorialManagerTest, WithBothLevelsReachedTheDailyTutorialRunsFirstThenTheShop) {
    Manager(5);
    w.Step(2);
    ASSERT_EQ(gui->tempData, daily);
    PlayThrough();
    EXPECT_TRUE(daily->IsCompleted());
    // The shop tutorial follows once the first has ended, with no new level-up and no call from
    // the test.
    EXPECT_EQ(gui->tempData, shop);
    PlayThrough();
    EXPECT_TRUE(shop->IsCompleted());
    EXPECT_FALSE(gui->IsShowing());
}

TEST_F(ScreenTutorialManagerTest, BelowTheirLevelsNothingShowsUntilTheLevelIsReached) {
    Manager(2);
    w.StepSeconds(2.0);
    EXPECT_FALSE(gui->IsShowing());
    w.prefs().SetInt("LEVEL", 3);
    // The test changes the saved level itself, so it also has to raise the event that announces
    // it.
    DataManager::OnLevelUp();
    w.Step();
    EXPECT_FALSE(gui->IsShowing()) << "the level-up popup comes first";
    w.StepSeconds(2.0);
    EXPECT_EQ(gui->tempData, daily);
}

TEST_F(ScreenTutorialManagerTest, SkippingCompletesEveryTutorialAndStaysSkippedAfterARestart) {
    Tutorial* first = Step("0000000000000000000000000000aaaa");
    Tutorial* second = Step("0000000000000000000000000000bbbb");
    // The second step waits for the first and has not begun, so skipping must also reach steps
    // that are not running.
    second->gameObject().AddComponent<AfterCompleteTutorialTrigger>()->prevTutorial.Reset(first);
    Manager(5);
    w.Step(2);
    // A map step is asked to start while the overlay is already up, so the skip meets both kinds
    // of tutorial at once.
    first->CheckToShow();
    ASSERT_TRUE(gui->IsShowing());

    ASSERT_GT(DebugCheats::OnSkipTutorial.HandlerCount(), 0u) << "the panel's button is live";
    DebugCheats::OnSkipTutorial();
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_FALSE(click->IsShowing());
    // Map steps and screen tutorials save under different prefixes, each followed by the
    // tutorial's ID.
    for (const char* key :
         {"IS_SHOWED_TUTORIAL0000000000000000000000000000aaaa", "IS_SHOWED_TUTORIAL0000000000000000000000000000bbbb",
          "IS_COMPLETE_UI_TUTORIALdaily_quest", "IS_COMPLETE_UI_TUTORIALequipment_shop"})
        EXPECT_TRUE(PreferenceStoreExtension::GetBool(key, false)) << key;
    w.StepSeconds(3.0);
    EXPECT_FALSE(gui->IsShowing());

    // The next run, on the same save: nothing begins, also a step this run never had.
    for (engine::GameObject* g : {&first->gameObject(), &second->gameObject()})
        w->DestroyImmediate(g);
    Tutorial* again = Step("0000000000000000000000000000aaaa");
    // This ID did not exist when the skip happened, so no key of its own can have been written;
    // the skip must be remembered for tutorials as a whole.
    Tutorial* elsewhere = Step("0000000000000000000000000000cccc");
    Manager(5);
    w.Step(3);
    again->CheckToShow();
    elsewhere->CheckToShow();
    EXPECT_FALSE(again->IsBegan());
    EXPECT_FALSE(elsewhere->IsBegan());
    // Counts as completed without ever having begun, so steps that wait for it are not held up.
    EXPECT_TRUE(elsewhere->IsCompleted());
    EXPECT_FALSE(gui->IsShowing());
}

} // namespace
