/*
 * Drives the upgrade system in a test world, first through the item a player taps and then through
 * the components that apply a bought level. The first fixture pairs an item with a made-up record
 * of three levels and pays for them with coins or watched ads. The second takes records from the
 * loaded tables and checks that each upgrader applies the saved level when it is activated and
 * every later one when the record is upgraded. Levels, coins and watch counts live in the world's
 * preferences, so a test that sets a saved level has to do so before the object reading it is
 * activated.
 */
#include "engine/core/GameObject.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/npc/BotMover.h"
#include "src/npc/IBotAgent.h"
#include "src/player/FisherMan.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/SwimSet.h"
#include "src/player/bag/BagData.h"
#include "src/progress/upgrade/UpgradeItem.h"
#include "src/progress/upgrade/Upgraders.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/// An agent that only remembers its speed.
class SpeedAgent : public engine::Behaviour, public IBotAgent {
public:
    // Read directly by the upgrader test, because the bot mover's result ends up here: 4.5 at
    // level 1 and 5.0 at level 2.
    float speed = 0.0f;
    bool IsActiveAndEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    bool SetDestination(const glm::vec3&) override { return true; }
    glm::vec3 Velocity() const override { return glm::vec3(0.0f); }
    float Speed() const override { return speed; }
    void SetSpeed(float v) override { speed = v; }
    float Acceleration() const override { return 0.0f; }
    void SetAcceleration(float) override {}
    float AngularSpeed() const override { return 0.0f; }
    void SetAngularSpeed(float) override {}
    float StoppingDistance() const override { return 0.0f; }
    void SetStoppingDistance(float) override {}
    // Every point is accepted and handed back unchanged, so placing the agent cannot fail for want
    // of a walkable surface.
    bool SamplePosition(const glm::vec3& p, float, glm::vec3& out) const override {
        out = p;
        return true;
    }
    // Reports no hit and leaves the output point unwritten, so a caller may not read it after a
    // false result.
    bool Raycast(const glm::vec3&, const glm::vec3&, glm::vec3&) const override { return false; }
};

/// The shipped tables loaded, a game manager (ads allowed unless cheating) and an upgrade item
/// over a record with three levels. `Reload` is a restart on the same save.
class UpgradeFixture : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite before the first fixture is constructed, so the content
    // is in place when the constructor calls Build.
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    UpgradeFixture() { Build(); }

    // Runs from the constructor and again from Reload, each time on a fresh world. It replaces
    // data, record and item, so pointers a test took from an earlier call are no longer valid.
    void Build() {
        (*w)->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        // The tables load over several frames. The loop stops as soon as they are in, and the
        // limit of 60 steps keeps a load that never ends from hanging the run.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w->Step();
        record = std::make_shared<UpgradeData>();
        record->ID = "test_upgrade";
        record->Name = "Test";
        // Each pair is a coin price and the number of ad watches that buys the same level: 100
        // coins or 2 watches for the first, 200 or 3 for the second, 300 or 1 for the third. All
        // three cost 600 coins.
        record->UpgradeLevelDatas = {{100, 2}, {200, 3}, {300, 1}};
        item = MakeItem();
        item->SetUp(record);
    }

    // Wires by hand the references that a prefab would fill. The item is not usable until SetUp
    // gives it a record, which Build does right after this.
    UpgradeItem* MakeItem() {
        engine::GameObject* g = (*w)->CreateObject("Item");
        auto* it = g->AddComponent<UpgradeItem>();
        auto text = [&](const char* name) { return (*w)->CreateObject(name, g)->AddComponent<engine::Text>(); };
        it->levelText.Reset(text("Level"));
        it->adsCountText.Reset(text("Ads"));
        it->upgradePriceText.Reset(text("Price"));
        it->adsUpgradeButton.Reset((*w)->CreateObject("AdsButton", g)->AddComponent<engine::Button>());
        it->coinUpgradeButton.Reset((*w)->CreateObject("CoinButton", g)->AddComponent<engine::Button>());
        it->maxObject.Reset((*w)->CreateObject("Max", g));
        return it;
    }

    // The order matters: the preferences are copied out before their world is destroyed, and put
    // into the new world before Build, so that loading already sees them. The record is a new
    // object with the same ID, so whatever level it then shows can only come from the save.
    void Reload() {
        const engine::PrefEntries saved = w->prefs().Snapshot();
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        Build();
    }

    /// A scripted ad provider and the ad manager over it, with a game manager allowing ads.
    engine::ScriptedAdMediation* BootAds() { return test_support::BootScriptedAds(*w); }

    // An unset reference gives a marker text, so a missing label fails the comparison readably
    // instead of crashing the test.
    std::string Shown(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "<none>"; }
    // Looks at the coin button's own active flag only; the ads button is not consulted.
    bool ButtonsShown() const { return item->coinUpgradeButton->gameObject().ActiveSelf(); }

    // The default initializer runs before the constructor body, so the world exists when Build
    // first needs it.
    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    DataManager* data = nullptr;
    std::shared_ptr<UpgradeData> record;
    UpgradeItem* item = nullptr;
};

using Upgrading = UpgradeFixture;

TEST_F(Upgrading, CoinsBuyLevelsUntilTheMaximumThenRefuse) {
    // The balance goes straight into the preferences after the data manager has loaded, and the
    // checks on Coin() rely on it being seen there.
    w->prefs().SetInt("COIN", 1000);
    EXPECT_EQ(Shown(item->levelText), "Lv1");
    EXPECT_EQ(Shown(item->upgradePriceText), "100");
    EXPECT_EQ(Shown(item->adsCountText), "0/2");
    int raised = 0;
    // The event is shared by all records, so the handler counts only those with this record's ID.
    // The subscription is declared after the counter it refers to and is therefore destroyed
    // before it.
    auto sub = UpgradeData::OnUpgrade.Subscribe([&](UpgradeData& d) { raised += d.ID == record->ID; });
    for (int i = 0; i < 3; ++i)
        item->coinUpgradeButton->onClick();
    // Three clicks pay 100 + 200 + 300, which leaves 400 of the 1000 coins.
    EXPECT_EQ(record->Level(), 3);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(data->Coin(), 1000 - 600);
    // The label runs one ahead of the stored level: level 0 reads Lv1, so level 3 reads Lv4.
    EXPECT_EQ(Shown(item->levelText), "Lv4");
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(item->coinUpgradeButton->interactable);
    EXPECT_TRUE(item->maxObject->ActiveSelf());

    // At the maximum, neither way of paying does anything.
    item->UpgradeByCoin();
    item->UpgradeByAds();
    EXPECT_EQ(record->Level(), 3);
    EXPECT_EQ(data->Coin(), 400);
    EXPECT_EQ(record->WatchCount(), 0);
    EXPECT_EQ(raised, 3);
}

TEST_F(Upgrading, TooFewCoinsChangeNothing) {
    // One coin short of the first price, the highest balance that must still be refused.
    w->prefs().SetInt("COIN", 99);
    item->UpgradeByCoin();
    EXPECT_EQ(record->Level(), 0);
    EXPECT_EQ(data->Coin(), 99);
}

TEST_F(Upgrading, CoinButtonGreysWhileThePriceIsOutOfReachAndStillTakesNothing) {
    // An arbitrary colour set by the test, to show that the item brings back whatever colour the
    // button had rather than a fixed one.
    const engine::Color green{0.15f, 0.68f, 0.38f, 1.0f};
    auto* image = item->coinUpgradeButton->gameObject().AddComponent<engine::UiImage>();
    image->color = green;
    int warnings = 0;
    auto warned = DataManager::OnWarningMoneyEvent.Subscribe([&] { ++warnings; });

    w->prefs().SetInt("COIN", 99);
    // Writing the preference directly tells the item nothing, so it is refreshed by hand here. The
    // EarnMoney call further down must work without that.
    item->ResetStates();
    EXPECT_NE(image->color, green) << "99 coins do not reach a price of 100";
    item->coinUpgradeButton->onClick();
    EXPECT_EQ(record->Level(), 0);
    EXPECT_EQ(data->Coin(), 99);
    EXPECT_EQ(warnings, 1) << "a greyed button still tells the player why";

    // 99 + 1 meets the price exactly, so an equal balance has to count as enough.
    data->EarnMoney(1);
    EXPECT_EQ(image->color, green) << "the look follows the purse without reopening the screen";
    item->coinUpgradeButton->onClick();
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_NE(image->color, green) << "the next price of 200 is out of reach again";

    // From 0 coins, 500 pays exactly for the two remaining levels at 200 and 300. The purse is
    // then empty, yet the colour must not turn grey because there is no next price to miss.
    data->EarnMoney(500);
    item->coinUpgradeButton->onClick();
    item->coinUpgradeButton->onClick();
    EXPECT_EQ(record->Level(), 3);
    EXPECT_EQ(image->color, green) << "at the maximum the hidden button keeps its own colour";
}

TEST_F(Upgrading, WatchesWithoutAdsCountAtOnceAndSurviveARestart) {
    // No game manager: ads cannot be shown, so every tap is one watch.
    item->UpgradeByAds();
    EXPECT_EQ(Shown(item->adsCountText), "1/2");
    EXPECT_EQ(record->Level(), 0);

    // The first of two watches is carried over the restart, so a half-paid level is not lost.
    Reload();
    EXPECT_EQ(record->WatchCount(), 1);
    EXPECT_EQ(Shown(item->adsCountText), "1/2");
    // The second watch completes the level. The count returns to 0 and the label moves on to the
    // next level's need of 3.
    item->UpgradeByAds();
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(Shown(item->adsCountText), "0/3");

    Reload();
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(Shown(item->levelText), "Lv2");
}

TEST_F(Upgrading, CoinsAfterSomeWatchesClearTheCount) {
    w->prefs().SetInt("COIN", 100);
    // One of two watches is done when coins buy the level. The leftover watch must not count
    // towards the three that the next level asks for.
    item->UpgradeByAds();
    item->UpgradeByCoin();
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(record->WatchCount(), 0);
}

TEST_F(Upgrading, RewardedVideosCountOnlyWhenWatchedToTheEnd) {
    engine::ScriptedAdMediation* ads = BootAds();
    // Stops the test here if ads are not allowed, because taps would then count as watches at once
    // and the outcomes below would never be exercised.
    ASSERT_TRUE(GameManager::Ins()->CanShowAds());
    struct Case {
        engine::AdShowOutcome outcome;
        // The running total after this case, not what the case adds. All cases share one record,
        // so their order matters.
        int watches;
    };
    const Case cases[] = {
        {engine::AdShowOutcome::ClosedWithoutReward, 0},
        {engine::AdShowOutcome::RewardThenHidden, 1},
        {engine::AdShowOutcome::HiddenThenReward, 2},
    };
    int expectedLevel = 0;
    for (const Case& c : cases) {
        ads->ScriptNextShow(engine::AdFormat::Rewarded, c.outcome);
        item->UpgradeByAds();
        // Gives the scripted show time to close and deliver its reward before the record is read.
        w->Step(5);
        if (c.watches == 2) expectedLevel = 1; // two of two watched: the level is bought
        EXPECT_EQ(record->Level(), expectedLevel) << int(c.outcome);
        // On reaching 2 the level is bought and the count starts again, so 0 is expected there
        // instead of 2.
        EXPECT_EQ(record->WatchCount(), c.watches == 2 ? 0 : c.watches) << int(c.outcome);
    }
}

/// A record from the shipped table, at a saved level, and each upgrader's effect on its target.
class UpgraderFixture : public UpgradeFixture {
protected:
    // Returns the upgrader on an inactive object so the caller can add the target and connect it
    // before SetActive(true). The object comes back through g, which the next call overwrites, so
    // activate it before making another.
    template <class U> U* MakeUpgrader(const std::string& id, engine::GameObject*& g) {
        g = (*w)->CreateObject(id);
        g->SetActive(false);
        U* u = g->AddComponent<U>();
        u->upgradeData.asset = data->UpgradeDatas()->GetData(id);
        return u;
    }
};

using UpgraderEffects = UpgraderFixture;

TEST_F(UpgraderEffects, EachUpgraderAppliesTheSavedLevelAndEveryLaterOne) {
    // The key is a fixed prefix followed by the record's ID. The levels are written before any
    // upgrader is activated, so applying them at the start is what the first group of checks
    // proves.
    w->prefs().SetInt("UPGRADE_LEVELmove_speed", 2);
    w->prefs().SetInt("UPGRADE_LEVELbag_capacity", 3);
    w->prefs().SetInt("UPGRADE_LEVELworker_speed", 1);
    w->prefs().SetInt("UPGRADE_LEVELdive_style", 1);

    engine::GameObject* g = nullptr;
    auto* speed = MakeUpgrader<PlayerSpeedUpgrader>("move_speed", g);
    auto* mover = g->AddComponent<PlayerMover>();
    speed->mover.Reset(mover);
    g->SetActive(true);

    auto* bag = MakeUpgrader<BagCapacityUpgrader>("bag_capacity", g);
    auto* fisher = g->AddComponent<FisherMan>();
    fisher->SetMainBag(std::make_shared<BagData>());
    bag->target.Reset(fisher);
    g->SetActive(true);

    auto* bot = MakeUpgrader<BotSpeedUpgrader>("worker_speed", g);
    // The mover is never handed this agent; sharing an object is the only link between them.
    auto* agent = g->AddComponent<SpeedAgent>();
    auto* botMover = g->AddComponent<BotMover>();
    // The expected speed is base plus increase times level: 4.0 + 0.5 * 1 = 4.5 now, and 4.0 + 0.5
    // * 2 = 5.0 after the upgrade.
    botMover->baseMovementSpeed = 4.0f;
    botMover->speedIncrease = 0.5f;
    bot->mover.Reset(botMover);
    g->SetActive(true);

    auto* dive = MakeUpgrader<DiveStyleUpgrader>("dive_style", g);
    auto* animator = g->AddComponent<FishermanAnimator>();
    auto* swim = g->AddComponent<SwimSet>();
    // Four default entries leave room for the levels 1 and 2 that the test reaches.
    swim->finSets.resize(4);
    dive->swimSet.Reset(swim);
    dive->characterAnimationController.Reset(animator);
    g->SetActive(true);
    w->Step();

    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), PlayerMover::kBaseSpeed + 2 * PlayerMover::kSpeedPerLevel);
    EXPECT_EQ(fisher->MainBagData()->Capacity(), FisherMan::kBaseBagCapacity + 3);
    EXPECT_FLOAT_EQ(agent->speed, 4.5f);
    // The count is one more than the level, so level 1 gives 2 styles and level 2 gives 3.
    EXPECT_EQ(animator->DiveStyleCount(), 2);
    EXPECT_EQ(swim->currentLevel, 1);
    for (const char* id : {"move_speed", "bag_capacity", "worker_speed", "dive_style"})
        EXPECT_TRUE(data->UpgradeDatas()->GetData(id)->IsUnlocked()) << id;

    // Upgrades the records directly, without payment. No frame is stepped before the checks, so
    // the upgraders have to react within the call itself.
    for (const char* id : {"move_speed", "bag_capacity", "worker_speed", "dive_style"})
        data->UpgradeDatas()->GetData(id)->Upgrade();
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), PlayerMover::kBaseSpeed + 3 * PlayerMover::kSpeedPerLevel);
    EXPECT_EQ(fisher->MainBagData()->Capacity(), FisherMan::kBaseBagCapacity + 4);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    EXPECT_EQ(animator->DiveStyleCount(), 3);
    EXPECT_EQ(swim->currentLevel, 2);
    // The fins are shown for the show and put away after it.
    EXPECT_TRUE(swim->isUpgrading);
    EXPECT_TRUE(dive->IsShowing());
    // The extra 0.1 s carries the clock past the end of the wait, so the check does not hang on
    // the exact last frame.
    w->StepSeconds(dive->TimeWait() + 0.1);
    EXPECT_FALSE(swim->isUpgrading);
    EXPECT_FALSE(dive->IsShowing());
}

TEST_F(UpgraderEffects, AnotherRecordLeavesTheUpgraderAlone) {
    engine::GameObject* g = nullptr;
    auto* speed = MakeUpgrader<PlayerSpeedUpgrader>("move_speed", g);
    auto* mover = g->AddComponent<PlayerMover>();
    speed->mover.Reset(mover);
    g->SetActive(true);
    w->Step();
    // Upgrades are announced through one event for all records, so an upgrader has to ignore those
    // that are not its own. Here the speed must stay at level 0 and no show may start.
    data->UpgradeDatas()->GetData("bag_capacity")->Upgrade();
    EXPECT_EQ(mover->upgradeLevel, 0);
    EXPECT_FALSE(speed->IsShowing());
}

} // namespace
