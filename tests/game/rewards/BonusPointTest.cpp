/*
 * Drives a bonus point as a player would, by entering and leaving it, and checks the panel it puts
 * up and the boost it gives. The constructor builds the point while it is inactive and switches it
 * on once its fields are set. Each test then enters, reads the panel from the follow point, and
 * either takes the bonus or walks away; the panel must be gone either way.
 */
#include "engine/ui/Text.h"
#include "src/data/DataIdentifier.h"
#include "src/player/PlayerTrigger.h"
#include "src/progress/buy/GetBonusFollowPoint.h"
#include "src/rewards/GetBonusItemPoint.h"
#include "src/ui/follow/TransformFollowerManager.h"
#include "tests/game/rewards/BonusFixture.h"

using bonus_test::BonusFixture;

/// A bonus point for the small speed boost, with its panel from the shipped template.
class BonusPoint : public BonusFixture {
protected:
    BonusPoint() {
        (*w)->CreateObject("Followers")->AddComponent<TransformFollowerManager>();
        engine::GameObject* g = (*w)->CreateObject("Bonus Point");
        // Inactive until the boost, the quantity and the unlocked flag are set, so that activation
        // does not meet a half-filled point.
        g->SetActive(false);
        g->AddComponent<DataIdentifier>()->UniqueID = "bonus-point";
        g->AddComponent<PlayerTrigger>();
        follow = (*w)->CreateObject("Panel", g)->AddComponent<GetBonusFollowPoint>();
        point = g->AddComponent<GetBonusItemPoint>();
        point->defaultUnlocked = true;
        point->bonusData.asset = speed;
        point->buyRequire.Quantity = 3;
        g->SetActive(true);
        w->Step();
    }
    GetBonusFollowPoint* follow = nullptr;
    GetBonusItemPoint* point = nullptr;
};

TEST_F(BonusPoint, ShowsTheBoostOnItsPanelAndStartsItWhenObtained) {
    point->OnPlayerEnter(*player);
    GetBonusFUI* panel = follow->Spawned();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleText->text(), "Speed Boost");
    // The quantity of 3 set in the constructor, shown with an "x" before it.
    EXPECT_EQ(panel->priceText->text(), "x3");
    // No ads in this world: the video button gives the bonus at once.
    panel->WatchAds();
    EXPECT_NE(manager->Running("MoveSpeed"), nullptr);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f);
    EXPECT_EQ(follow->Spawned(), nullptr) << "the panel goes once the bonus is taken";
}

TEST_F(BonusPoint, LeavingThePointTakesThePanelAwayAndGivesNothing) {
    point->OnPlayerEnter(*player);
    ASSERT_NE(follow->Spawned(), nullptr);
    point->OnPlayerExit(*player);
    EXPECT_EQ(follow->Spawned(), nullptr);
    EXPECT_EQ(manager->Running("MoveSpeed"), nullptr);
}
