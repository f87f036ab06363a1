// The shipped calendar and quest screens over the shipped data: what a player sees and taps.
#include "engine/assets/AssetStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/DataManager.h"
#include "src/data/MarinerData.h"
#include "src/game/DailyRewardOffer.h"
#include "src/game/GameManager.h"
#include "src/rewards/CoinRewardGUI.h"
#include "src/rewards/DailyQuestGUI.h"
#include "src/rewards/DailyRewardGUI.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"
#include "tests/game/rewards/DailyRewardFixture.h"
#include "tests/support/ScriptedAds.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the fixture over shipped data. The base constructor has already built a calendar of
// recording rewards, which this one replaces, so `claims` plays no part here and payment is read
// from the DataManager's coins.
class DailyScreens : public rewards_test::DailyRewardFixture {
protected:
    DailyScreens() {
        // The root has to be set before the loads below, which resolve their paths against it.
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        calendar = Load<ListDailyRewardData>("Datas/AllDailyRewards");
        quests = Load<ListDailyQuestData>("Datas/AllDailyQuests");
        data = w->CreateObject("DataManager")->AddComponent<DataManager>();
        gui = w->CreateObject("GUIController")->AddComponent<GUIController>();
    }

    // A failed load is reported but still returns an empty object, so the code that follows has no
    // null pointer to dereference. EXPECT is used because ASSERT works only in functions returning
    // void. The static cast relies on the record having been requested as type T.
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        std::string error;
        auto p = std::static_pointer_cast<T>(engine::AssetStore::Instance().LoadRecord(path, typeid(T), &error));
        EXPECT_TRUE(p) << error;
        return p ? p : std::make_shared<T>();
    }

    static std::string TextOf(engine::GameObject& root, const std::string& child) {
        engine::GameObject* g = root.FindChild(child);
        engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }

    /// A scripted ad provider under a ready ad manager, and a game manager that allows ads.
    engine::ScriptedAdMediation* BootAds() { return test_support::BootScriptedAds(w); }

    /// Opens the coin reward popup with a callback that records its results.
    CoinRewardGUI* OpenCoinReward(std::vector<bool>& results) {
        // Named as a std::function so that the std::any holds that exact type and not the lambda's
        // own. It captures `results` by reference, so the vector must outlive any use of the
        // callback.
        std::function<void(bool)> onReward = [&results](bool ok) { results.push_back(ok); };
        gui->ShowGUI(GuiName::CoinReward, {std::any(std::string("More Coin")), std::any(std::string("icons/coin")),
                                           std::any(std::string("+150")), std::any(onReward)});
        return dynamic_cast<CoinRewardGUI*>(gui->GetGUI(GuiName::CoinReward));
    }

    DataManager* data = nullptr;
    GUIController* gui = nullptr;
};

TEST_F(DailyScreens, TheCalendarOpensAtTheUnlockLevelAndOnePressClaimsAndCloses) {
    StartAt(Noon(2026, 8, 1));
    engine::Prefs().SetInt("LEVEL", 1);
    EXPECT_FALSE(DailyRewardOffer::OpenIfDue()) << "below the unlock level";
    EXPECT_FALSE(gui->IsShown(GuiName::DailyReward));

    // The day was already waiting at level 1, so the level is the only thing that changes between
    // the refusal and the opening.
    engine::Prefs().SetInt("LEVEL", 2);
    ASSERT_TRUE(DailyRewardOffer::OpenIfDue());
    auto* screen = dynamic_cast<DailyRewardGUI*>(gui->GetGUI(GuiName::DailyReward));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->dailyItems.size(), calendar->Datas.size());
    for (std::size_t i = 0; i < screen->dailyItems.size(); ++i)
        EXPECT_EQ(TextOf(screen->dailyItems[i]->gameObject(), "Title"), "Day " + std::to_string(i + 1));
    DailyRewardItem* first = screen->dailyItems[0].Get();
    ASSERT_TRUE(screen->claimButton->interactable);
    EXPECT_FALSE(first->claimedMark->ActiveSelf());
    EXPECT_EQ(first->bgImage->color, first->claimableBg.color);
    // The second day is still locked on the first start, so it has a different background from the
    // claimable one.
    EXPECT_EQ(screen->dailyItems[1]->bgImage->color, screen->dailyItems[1]->unclaimBg.color);

    // Taken just before the press, so the 100 coins can only come from this claim.
    const int before = data->Coin();
    screen->claimButton->Press();
    w.Step();
    EXPECT_TRUE(DailyRewardManager::IsClaimedRewardAt(0));
    EXPECT_EQ(data->Coin(), before + 100) << "the first day's coins";
    EXPECT_TRUE(first->claimedMark->ActiveSelf());
    EXPECT_EQ(first->bgImage->color, first->claimedBg.color);
    EXPECT_FALSE(screen->claimButton->interactable);
    // The claimed look is read before this wait, because the screen closes by itself within the
    // second.
    w.StepSeconds(1.0);
    EXPECT_FALSE(gui->IsShown(GuiName::DailyReward));
    EXPECT_FALSE(DailyRewardOffer::OpenIfDue()) << "nothing left to claim today";
}

TEST_F(DailyScreens, TheQuestScreenListsTheQuestsAndAClaimedQuestShowsDone) {
    StartAt(Noon(2026, 8, 1));
    EXPECT_FALSE(DailyQuestGUI::IsShowed());
    gui->ShowGUI(GuiName::DailyQuest);
    auto* screen = dynamic_cast<DailyQuestGUI*>(gui->GetGUI(GuiName::DailyQuest));
    ASSERT_NE(screen, nullptr);
    w.Step();
    EXPECT_TRUE(DailyQuestGUI::IsShowed());
    ASSERT_EQ(screen->Items().size(), quests->Datas.size());

    DailyQuestItem* item = nullptr;
    // Found by ID and not by position, so reordering the shipped list does not break the test.
    for (const auto& ref : screen->Items())
        if (ref->Data()->ID == "collect_fish") item = ref.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->progressText->text(), "0/20");
    EXPECT_FALSE(item->claimButton->gameObject().ActiveSelf());

    // 25 steps against a target of 20 show as "20/20" with the bar at 1.0, not 1.25. No frame is
    // stepped, so the item has to refresh within the call that changes the progress.
    item->Data()->IncreaseProgress(25);
    EXPECT_EQ(item->progressText->text(), "20/20");
    EXPECT_FLOAT_EQ(item->progressImage->fillAmount, 1.0f);
    ASSERT_TRUE(item->claimButton->gameObject().ActiveSelf());

    const int before = data->Coin();
    // The claim also has to redraw the item at once: the button and the reward list give way to
    // the claimed group.
    item->claimButton->Press();
    EXPECT_TRUE(item->Data()->IsClaimed());
    EXPECT_GT(data->Coin(), before);
    EXPECT_FALSE(item->claimButton->gameObject().ActiveSelf());
    EXPECT_FALSE(item->listReward->gameObject().ActiveSelf());
    EXPECT_TRUE(item->claimedGroup->ActiveSelf());
}

TEST_F(DailyScreens, ClosingTheLevelUpPopupOpensTheCalendarWhenADayWaits) {
    StartAt(Noon(2026, 8, 1));
    engine::Prefs().SetInt("LEVEL", 2);
    auto creature = std::make_shared<MarinerData>();
    creature->ID = "clownfish";
    gui->ShowGUI(GuiName::LevelUp, {std::any(2), std::any(creature)});
    ASSERT_TRUE(gui->IsShown(GuiName::LevelUp));
    // Hiding the popup is the trigger. Level 2 and an unclaimed first day meet the calendar's
    // conditions, and it must be shown by the time this call returns.
    gui->HideGUI(GuiName::LevelUp);
    EXPECT_TRUE(gui->IsShown(GuiName::DailyReward));
}

TEST_F(DailyScreens, TheCoinRewardPaysOnceOnClaimAndNothingWhenClosed) {
    // `results` lists the callback's expected calls: one `true` after a claim, and none at all
    // after closing.
    struct Opening {
        const char* button;
        std::vector<bool> results;
    };
    for (const Opening& o : {Opening{"Panel/ClaimButton", {true}}, Opening{"Panel/CloseButton", {}}}) {
        std::vector<bool> results;
        CoinRewardGUI* screen = OpenCoinReward(results);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->titleText->text(), "More Coin");
        EXPECT_EQ(screen->rewardText->text(), "+150");
        // Without a game manager no video can be shown: the claim pays at once.
        engine::GameObject* button = screen->gameObject().FindChild(o.button);
        ASSERT_NE(button, nullptr) << o.button;
        button->GetComponent<engine::Button>()->Press();
        // The second press comes before any frame has run, so the popup has to refuse it itself to
        // avoid paying twice.
        button->GetComponent<engine::Button>()->Press();
        w.StepSeconds(1.0);
        EXPECT_EQ(results, o.results) << o.button;
        EXPECT_FALSE(gui->IsShown(GuiName::CoinReward)) << o.button;
    }
}

TEST_F(DailyScreens, WithAdsTheCoinRewardPaysOnceWhenTheVideoEndsWhateverItsOutcome) {
    engine::ScriptedAdMediation* ads = BootAds();
    // Ads have to be allowed here; otherwise the claim would pay at once and no video would be
    // tested.
    ASSERT_TRUE(GameManager::Ins()->CanShowAds());
    int shows = 0;
    // Both rounds use the same controller, so the guard against a second payment has to be lifted
    // each time the popup opens.
    for (auto outcome : {engine::AdShowOutcome::RewardThenHidden, engine::AdShowOutcome::ClosedWithoutReward}) {
        std::vector<bool> results;
        CoinRewardGUI* screen = OpenCoinReward(results);
        ASSERT_NE(screen, nullptr);
        // Scripted before the press, because the press is what starts the show that uses this
        // outcome.
        ads->ScriptNextShow(engine::AdFormat::Rewarded, outcome);
        screen->claimButton->Press();
        screen->claimButton->Press(); // a second tap while the video plays
        w.StepSeconds(1.0);
        // The provider's count runs on across the rounds, so it is 1 after the first and 2 after
        // the second, although each round taps twice.
        EXPECT_EQ(ads->CountCalls("Show", engine::AdFormat::Rewarded), ++shows) << "one video per claim";
        // The callback receives `true` even when the video was closed without a reward: the end of
        // the video pays, not its outcome.
        EXPECT_EQ(results, std::vector<bool>{true}) << int(outcome);
        EXPECT_FALSE(gui->IsShown(GuiName::CoinReward));
    }
}

} // namespace
