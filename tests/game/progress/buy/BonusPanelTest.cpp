/*
 * Checks the three ways a bonus panel can grant its reward: at once when no ads exist, after a
 * fully watched video, or against payment in creatures. A test gets the panel from its follow
 * point, triggers a button or its handler, and counts grants through the OnGet callback. The test
 * itself plays the ad service by answering the video request.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/progress/buy/GetBonusFUI.h"
#include "src/progress/buy/GetBonusFollowPoint.h"
#include "src/services/AdManager.h"
#include "tests/game/progress/buy/BuyZoneFixture.h"

#include <functional>
#include <string>

namespace {

/// The shipped bonus panel over a point, with the game manager deciding whether ads can show.
class BonusPanel : public BuyZoneFixture {
protected:
    // Gives null when the point has no panel, so callers assert before using it.
    GetBonusFUI* Panel(bool adsAvailable) {
        (*w)->CreateObject("GameManager")->AddComponent<GameManager>();
        // Added before the point and its panel exist; without it the video button has no ad to
        // wait for.
        if (adsAvailable) (*w)->CreateObject("Ads")->AddComponent<API::Ads::AdManager>();
        engine::GameObject* g = (*w)->CreateObject("Bonus Point");
        auto* point = g->AddComponent<GetBonusFollowPoint>();
        GetBonusFUI* panel = point->Follower();
        if (!panel) return nullptr;
        panel->SetTitle("get_glass_tank").OnGet([this] { ++granted; });
        return panel;
    }
    int granted = 0;
};

TEST_F(BonusPanel, WithoutAdsTheVideoButtonGrantsAtOnce) {
    GetBonusFUI* panel = Panel(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->watchAdsButton.Get(), nullptr) << "the shipped panel has its buttons";
    panel->watchAdsButton->onClick();
    EXPECT_EQ(granted, 1);
}

TEST_F(BonusPanel, AVideoGrantsOnlyWhenWatchedToTheEnd) {
    GetBonusFUI* panel = Panel(true);
    ASSERT_NE(panel, nullptr);
    std::function<void(bool)> answer;
    std::string placement;
    // Keeps the callback instead of answering, so the test decides when and how the video ends.
    engine::Subscription s =
        GetBonusFUI::OnRequestRewardedVideo.Subscribe([&](const std::string& p, std::function<void(bool)> done) {
            placement = p;
            answer = std::move(done);
        });
    panel->WatchAds();
    ASSERT_TRUE(answer);
    EXPECT_EQ(placement, "get_bonus");
    EXPECT_EQ(granted, 0) << "nothing before the video ends";
    answer(false);
    EXPECT_EQ(granted, 0) << "closed early: nothing";
    // Asks again, which replaces the stored callback; the next answer belongs to this second
    // request.
    panel->WatchAds();
    answer(true);
    EXPECT_EQ(granted, 1);
}

TEST_F(BonusPanel, TheBuyButtonGrantsOnlyWhenTheCreaturesArePaid) {
    GetBonusFUI* panel = Panel(false);
    ASSERT_NE(panel, nullptr);
    auto star = data->AllMarinerDatas()->GetData("starfish");
    ASSERT_NE(star, nullptr);
    QuantityData<MarinerData> require;
    require.Data.asset = star;
    require.Quantity = 10;
    panel->SetBuyRequire(require);
    EXPECT_EQ(panel->priceText->text(), "x10");
    panel->Buy();
    EXPECT_EQ(granted, 0);
    // Exactly the 10 required, so the purchase must leave 0 behind.
    bags->Collect(star, 10);
    panel->Buy();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 0);
}

} // namespace
