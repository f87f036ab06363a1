// The quest hub turning aquarium events into daily-quest progress, and the full-tank offer of
// the model shop.
#include "src/aquarium/AquariumQuest.h"
#include "src/aquarium/ShowPopupTrigger.h"
#include "src/data/DataManager.h"
#include "src/rewards/DailyQuestData.h"
#include "src/ui/GuiName.h"
#include "tests/game/aquarium/TankFixture.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The five quests belong to the fixture and are lent to whichever hub is alive, so progress can
// still be read through the same objects after the hub is destroyed or rebuilt.
class AquariumQuestTest : public TankFixture {
protected:
    // TotalProgress lies far above the highest amount a test reaches (160), so no quest comes near
    // its goal while its progress is being compared.
    AquariumQuestTest() {
        for (auto* q : {&collect, &fill, &earn, &use, &vehicle}) {
            *q = std::make_shared<DailyQuestData>();
            (*q)->TotalProgress = 100000;
        }
        collect->ID = "collect_fish";
        fill->ID = "fill_tank";
        earn->ID = "earn_money";
        use->ID = "use_money";
        vehicle->ID = "bonus_vehicle";
        BuildHub();
    }

    // Runs once from the constructor and again after each Restart, replacing both raw pointers.
    // The quest assets are assigned right after AddComponent, before a test first steps the world.
    void BuildHub() {
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        hub = (*w)->CreateObject("Aquarium Quest")->AddComponent<AquariumQuest>();
        hub->collectFishQuest.asset = collect;
        hub->fillFishTankQuest.asset = fill;
        hub->earnMoneyQuest.asset = earn;
        hub->useMoneyQuest.asset = use;
        hub->bonusVehicleQuest.asset = vehicle;
    }

    // Reload has to come first, because the new hub must live in the world that it leaves behind.
    // Tanks are not rebuilt here, so a test asks Tank for a new one.
    void Restart() {
        Reload();
        BuildHub();
    }

    std::shared_ptr<DailyQuestData> collect, fill, earn, use, vehicle;
    DataManager* data = nullptr;
    AquariumQuest* hub = nullptr;
};

TEST_F(AquariumQuestTest, EachEventAdvancesItsQuestOnceForAsLongAsTheHubLives) {
    FishTank* tank = Tank("Tank");
    w->Step();
    Carry(3);
    data->EarnMoney(150);
    ASSERT_TRUE(data->UseCoin(40));
    // Each stay call moves one fish, so two of the three carried fish go in: fill reads 2 while
    // collect stays at 3.
    tank->OnPlayerStay(*player);
    tank->OnPlayerStay(*player);
    Land();
    AquariumQuest::OnGetBonusVehicle();
    EXPECT_EQ(collect->SavedProgress(), 3);
    EXPECT_EQ(earn->SavedProgress(), 150) << "the whole amount at once";
    EXPECT_EQ(use->SavedProgress(), 40);
    EXPECT_EQ(fill->SavedProgress(), 2) << "one per fish that went in";
    EXPECT_EQ(vehicle->SavedProgress(), 1);

    // Switched off and on again, the hub still counts once.
    hub->gameObject().SetActive(false);
    // A step after each switch lets the hub live through a frame in that state. If it subscribed a
    // second time on its return, the checks below would read 170 and 5 instead of 160 and 4.
    w->Step();
    hub->gameObject().SetActive(true);
    w->Step();
    data->EarnMoney(10);
    Carry(1);
    EXPECT_EQ(earn->SavedProgress(), 160);
    EXPECT_EQ(collect->SavedProgress(), 4);

    (*w)->Destroy(&hub->gameObject());
    // The step lets the destruction take effect before the next events are raised.
    w->Step();
    data->EarnMoney(10);
    AquariumQuest::OnGetBonusVehicle();
    EXPECT_EQ(earn->SavedProgress(), 160) << "a destroyed hub counts nothing";
    EXPECT_EQ(vehicle->SavedProgress(), 1);
}

TEST_F(AquariumQuestTest, FishRestoredIntoTanksAtARestartAreNotCountedAgain) {
    FishTank* first = Tank("Tank");
    w->Step();
    Carry(2);
    first->OnPlayerStay(*player);
    first->OnPlayerStay(*player);
    Land();
    ASSERT_EQ(fill->SavedProgress(), 2);
    ASSERT_EQ(first->FishCount(), 2);

    Restart();
    // The same name gives the new tank the first one's saved count. Counting the two restored fish
    // again would bring fill to 4.
    FishTank* again = Tank("Tank");
    w->Step();
    Land();
    EXPECT_EQ(again->FishCount(), 2) << "the tank kept its fish";
    EXPECT_EQ(fill->SavedProgress(), 2);
    EXPECT_EQ(collect->SavedProgress(), 2);
}

class FullTankOffer : public TankFixture {
protected:
    FullTankOffer() {
        tank = Tank("Tank");
        trigger = (*w)->CreateObject("Aquarium Quest")->AddComponent<ShowPopupTrigger>();
        w->Step();
    }
    /// A bare screen stands in for the model shop.
    void AddShop() { gui->listGuis[GuiName::Model].Reset((*w)->CreateObject(GuiName::Model)->AddComponent<BaseGUI>()); }
    // Counts the logged requests to show the model shop, not the screens that are open, so
    // repeated offers add up.
    int ShopOpenings() const {
        const auto& r = gui->Requests();
        return static_cast<int>(
            std::count_if(r.begin(), r.end(), [](const auto& q) { return q.show && q.name == GuiName::Model; }));
    }
    // Raises the static event directly, which spares the tests from filling the tank and carrying
    // fish to it.
    void Attempt() { FishTank::OnTryPushWhenFull(*tank); }
    void Wait(double seconds) { w->StepSeconds(seconds); }

    FishTank* tank = nullptr;
    ShowPopupTrigger* trigger = nullptr;
};

// The 130 s waits are longer than the pause between offers, and four attempts are more than the
// cap of three, so the level alone accounts for the shop staying shut.
TEST_F(FullTankOffer, AtLevelSevenTheShopNeverOpens) {
    AddShop();
    engine::Prefs().SetInt("LEVEL", 7);
    for (int i = 0; i < 4; ++i) {
        Attempt();
        Wait(130);
    }
    EXPECT_EQ(ShopOpenings(), 0);
    EXPECT_EQ(trigger->numShowUpgradeTank, 0);
}

TEST_F(FullTankOffer, AboveLevelSevenTheShopOpensAfterADelayAtMostOncePerPauseAndThreeTimesInAll) {
    AddShop();
    engine::Prefs().SetInt("LEVEL", 8);
    Attempt();
    Wait(1.25);
    EXPECT_EQ(ShopOpenings(), 0) << "1.5 s after the attempt, not at once";
    // Brings the time since the attempt to 1.75 s, past the 1.5 s delay.
    Wait(0.5);
    EXPECT_EQ(ShopOpenings(), 1);
    Attempt();
    Wait(60);
    Attempt();
    Wait(2);
    EXPECT_EQ(ShopOpenings(), 1) << "the next offer waits the whole delay";
    // The first two rounds raise the openings from 1 to 3; the other two show that the cap holds
    // although the pause has passed.
    for (int i = 0; i < 4; ++i) {
        Wait(120);
        Attempt();
        Wait(2);
    }
    EXPECT_EQ(ShopOpenings(), 3);
    EXPECT_EQ(trigger->numShowUpgradeTank, 3);
}

TEST_F(FullTankOffer, WithoutAShopScreenNothingIsOfferedOrCounted) {
    gui->UIPath = "GUI/not-shipped/"; // content without the shop's screen
    engine::Prefs().SetInt("LEVEL", 9);
    Attempt();
    Wait(2);
    // A chance lost for want of a screen must not use up one of the three offers.
    EXPECT_EQ(trigger->numShowUpgradeTank, 0);
    AddShop();
    Wait(121);
    Attempt();
    Wait(2);
    EXPECT_EQ(ShopOpenings(), 1) << "a shop added later is offered at the next chance";
}

} // namespace
