/*
 * Checks the row of boost timers on the play screen against the boosts that the manager runs. Each
 * test starts boosts through their items, plays time and reads the text and fill of the visible
 * timers. A step follows each start so that the screen can catch up.
 */
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/rewards/BonusItemDisplay.h"
#include "src/ui/PlayGUI.h"
#include "tests/game/rewards/BonusFixture.h"

using bonus_test::BonusFixture;

/// The shipped play screen over the bonus manager.
class BonusTimerRow : public BonusFixture {
protected:
    BonusTimerRow() {
        // The base constructor has already built a map without the screen, so the flag takes
        // effect only through another restart.
        withPlayScreen = true;
        Restart();
        play = PlayGUI::Ins();
    }
    // Skips inactive entries, so a timer that was hidden but kept in the list does not count as
    // shown.
    std::vector<BonusItemDisplay*> Shown() const {
        std::vector<BonusItemDisplay*> views;
        for (auto& v : play->instantiatedBonusItem)
            if (auto* d = dynamic_cast<BonusItemDisplay*>(v.Get()); d && d->gameObject().ActiveInHierarchy())
                views.push_back(d);
        return views;
    }
    PlayGUI* play = nullptr;
};

TEST_F(BonusTimerRow, OneTimerPerKindFollowsTheRunningBoostToItsEnd) {
    ASSERT_NE(play, nullptr);
    speed->Bonus();
    w->Step();
    ASSERT_EQ(Shown().size(), 1u);
    BonusItemDisplay* view = Shown()[0];
    EXPECT_EQ(view->timeText->text(), "01:00");

    Play(20.0);
    bigSpeed->Bonus();
    w->Step();
    ASSERT_EQ(Shown().size(), 1u) << "the kind's timer is reused, not a second one added";
    EXPECT_EQ(Shown()[0]->timeText->text(), "00:30");
    EXPECT_EQ(Shown()[0]->CurrentData, bigSpeed);
    EXPECT_NEAR(Shown()[0]->fillImage->fillAmount, 1.0f, 0.01f);

    buggyBonus->Bonus();
    w->Step();
    EXPECT_EQ(Shown().size(), 2u) << "another kind has its own timer";

    // Half of the big boost's 30 s, hence 00:15 and a fill of 0.5.
    Play(15.0);
    EXPECT_EQ(Shown()[0]->timeText->text(), "00:15");
    EXPECT_NEAR(Shown()[0]->fillImage->fillAmount, 0.5f, 0.02f);
    // 31 s in total ends the 30 s boost, while the vehicle's 60 s timer stays.
    Play(16.0);
    EXPECT_EQ(Shown().size(), 1u) << "the ended boost's timer goes";
}

TEST_F(BonusTimerRow, AResumedBoostShowsItsTimerInTheNewRun) {
    speed->Bonus();
    Play(25.0);
    w->world().SendApplicationQuit();
    Restart();
    // The old screen went with its world, so the pointer must be fetched again.
    play = PlayGUI::Ins();
    ASSERT_NE(play, nullptr);
    w->Step();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->timeText->text(), "00:35");
}
