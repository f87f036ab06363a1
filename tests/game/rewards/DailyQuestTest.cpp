// Daily quests: progress capped at the target, completion feeding other quests once, claims
// once, the tick, and the reset at the calendar's new day.
#include "src/rewards/DailyQuestData.h"
#include "src/rewards/DailyQuestManager.h"
#include "src/rewards/DailyQuestNotification.h"
#include "tests/game/rewards/DailyRewardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using rewards_test::DailyRewardFixture;
using rewards_test::RecordingReward;

namespace {

// Two ordinary quests feed a third. `master` needs 2 steps and gets one from each of the others,
// so it completes only when both have. Setting `quests` in the constructor is also what makes
// StartAt add a quest manager.
class DailyQuests : public DailyRewardFixture {
protected:
    DailyQuests() {
        quests = std::make_shared<ListDailyQuestData>();
        collect = Quest("collect_fish", 1000);
        stock = Quest("fill_tank", 2);
        master = Quest("complete_quests", 2);
        collect->CompleteOtherQuests.push_back({"", master});
        stock->CompleteOtherQuests.push_back({"", master});
    }

    // The reward writes the quest's ID into `claims`, so a test can read which quests paid out,
    // how often and in what order. Adding the quest to the list puts it under the daily reset.
    std::shared_ptr<DailyQuestData> Quest(const std::string& id, int target) {
        auto q = std::make_shared<DailyQuestData>();
        q->ID = id;
        q->TotalProgress = target;
        q->Rewards.push_back(std::make_shared<RecordingReward>(id, &claims));
        quests->Datas.push_back(q);
        return q;
    }

    std::shared_ptr<DailyQuestData> collect, stock, master;
};

TEST_F(DailyQuests, ProgressPastTheTargetIsSavedButShownAtTheTargetAndLaterGainsAreIgnored) {
    collect->IncreaseProgress(990);
    // 990 + 50 = 1040 is stored whole, and only the reading is capped at 1000. As the quest is
    // then complete, the further 5 is dropped and the stored value does not become 1045.
    collect->IncreaseProgress(50);
    EXPECT_EQ(collect->SavedProgress(), 1040);
    EXPECT_EQ(collect->CurrentProgress(), 1000);
    EXPECT_TRUE(collect->IsCompleted());
    collect->IncreaseProgress(5);
    EXPECT_EQ(collect->SavedProgress(), 1040);

    // Nothing below zero counts as progress.
    stock->IncreaseProgress(-3);
    stock->IncreaseProgress(0);
    EXPECT_EQ(stock->SavedProgress(), 0);
}

TEST_F(DailyQuests, CompletingAQuestAdvancesTheQuestsItFeedsExactlyOnce) {
    std::vector<std::string> changes;
    // The event belongs to the class and not to one quest, so this single subscription hears
    // `master` change as well.
    auto sub = DailyQuestData::OnChangeProgres.Subscribe([&](DailyQuestData& q) { changes.push_back(q.ID); });
    stock->IncreaseProgress(1);
    EXPECT_EQ(master->SavedProgress(), 0) << "not complete yet";
    stock->IncreaseProgress(1);
    EXPECT_EQ(master->SavedProgress(), 1);
    stock->IncreaseProgress(1);
    stock->SetCurrentProgress(7); // written again while complete
    EXPECT_EQ(master->SavedProgress(), 1) << "a completed quest feeds the others only at the step that completes it";
    // The first step reports fill_tank. The second reports fill_tank and then complete_quests, so
    // a quest announces itself before the one it feeds. The third step is ignored without a
    // report, while the direct write of 7 reports once more but feeds nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"fill_tank", "fill_tank", "complete_quests", "fill_tank"}));

    // One large gain completes the quest in a single step and takes `master` from 1 to its target
    // of 2.
    collect->IncreaseProgress(2000);
    EXPECT_TRUE(master->IsCompleted());
}

TEST_F(DailyQuests, AQuestIsClaimedOnceAndOnlyWhenComplete) {
    auto* tick = w->CreateObject("Tick");
    auto* notification = w->CreateObject("Quest Button")->AddComponent<DailyQuestNotification>();
    notification->tick.Reset(tick);
    StartAt(Noon(2026, 1, 5));
    EXPECT_FALSE(tick->ActiveSelf());

    stock->Claim();
    EXPECT_FALSE(stock->IsClaimed()) << "not complete";
    stock->IncreaseProgress(2);
    EXPECT_TRUE(tick->ActiveSelf());
    collect->IncreaseProgress(1000);
    // Completing the other two has brought this one to 2 of 2, so three quests now wait and the
    // tick must stay on until the last claim.
    ASSERT_TRUE(master->IsCompleted());

    stock->Claim();
    stock->Claim();
    EXPECT_EQ(claims, (std::vector<std::string>{"fill_tank"}));
    EXPECT_TRUE(stock->IsClaimed());
    EXPECT_TRUE(tick->ActiveSelf()) << "two other quests still wait";
    collect->Claim();
    master->Claim();
    EXPECT_FALSE(tick->ActiveSelf());
}

TEST_F(DailyQuests, ANewCalendarDayResetsEveryQuestAndTheSameDayKeepsThem) {
    StartAt(Noon(2026, 1, 5));
    stock->IncreaseProgress(2); // complete, never claimed
    collect->IncreaseProgress(1000);
    collect->Claim();
    ASSERT_EQ(master->SavedProgress(), 2);

    // A second start on the same date, with a new manager over the same save: neither progress nor
    // claims may be touched.
    StartAt(Noon(2026, 1, 5));
    EXPECT_EQ(stock->SavedProgress(), 2);
    EXPECT_TRUE(collect->IsClaimed());

    // The reset does not spare a quest that is complete but unclaimed: `stock` loses its 2 steps
    // along with the rest.
    StartAt(Noon(2026, 1, 6));
    for (const auto& q : quests->Datas) {
        EXPECT_EQ(q->SavedProgress(), 0) << q->ID;
        EXPECT_FALSE(q->IsClaimed()) << q->ID;
    }
    EXPECT_FALSE(DailyQuestManager::Ins()->HasCompletedQuest());

    // A clock set back is no new day: today's progress stays.
    stock->IncreaseProgress(1);
    StartAt(Noon(2026, 1, 2));
    EXPECT_EQ(stock->SavedProgress(), 1);
}

} // namespace
