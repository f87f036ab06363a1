/*
 * Checks a zone that takes its price in small steps while the player stands on it, from the
 * arithmetic of one step to the state after a restart. Most tests set the coins, create a zone,
 * let the settling delay pass and then tick by hand, so each payment can be counted. Around that
 * they check the offers and warnings for a player who runs short, the second price in creatures,
 * the flying payment piles and the label. Saved remainders are put into the preferences directly
 * where a test needs a part-paid zone.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "src/core/RecylableObject.h"
#include "src/core/Transformer.h"
#include "src/progress/buy/RequirementUI.h"
#include "src/ui/BasePopupGUI.h"
#include "tests/game/progress/buy/BuyZoneFixture.h"

#include <string>
#include <vector>

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

namespace {

using BuyZone = BuyZoneFixture;

// The payments are those that change the amount owed, in order; they add up to the price.
struct PriceCase {
    const char* name;
    int price;
    std::vector<int> payments;
};

class PaymentSteps : public BuyZoneFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PaymentSteps, PaysAboutATenthPerTickUntilNothingIsOwed) {
    SetCoins(1000);
    BaseBuyZone* zone = Zone(GetParam().price);
    Enter(zone);
    std::vector<int> paid;
    int owed = zone->MoneyRequiredQuantity();
    // Ends at the unlock; 40 is just a ceiling, well above the 13 payments of the longest case.
    for (int i = 0; i < 40 && !feature->IsUnlocked(); ++i) {
        const int after = Tick(zone);
        // A tick that pays nothing leaves no entry, so a price of zero ends with the empty list
        // its case expects.
        if (after != owed) paid.push_back(owed - after);
        owed = after;
    }
    EXPECT_EQ(paid, GetParam().payments);
    EXPECT_EQ(Coins(), 1000 - GetParam().price);
    EXPECT_TRUE(feature->IsUnlocked());
}

// Builds long lists of equal payments: Repeat(12, 2, {1}) is twelve twos and a one, 12 * 2 + 1 =
// 25.
std::vector<int> Repeat(int n, int value, std::vector<int> tail = {}) {
    std::vector<int> v(static_cast<std::size_t>(n), value);
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

// The step is a tenth of the full price, rounded down but at least 1, and the last payment is cut
// to what is owed. For 25 the step is 2, so twelve ticks pay 24 and the last pays 1. For 7 the
// tenth rounds to 0 and is raised to 1.
INSTANTIATE_TEST_SUITE_P(Prices, PaymentSteps,
                         ::testing::Values(PriceCase{"TwentyFiveAsTwelveTwosAndAOne", 25, Repeat(12, 2, {1})},
                                           PriceCase{"SevenAsSevenOnes", 7, Repeat(7, 1)},
                                           PriceCase{"HundredAsTenTens", 100, Repeat(10, 10)},
                                           PriceCase{"ZeroPaysNothingAndUnlocks", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyZone, StepOfAFullAmountNeverDividesByZero) {
    EXPECT_EQ(BaseBuyZone::Step(0), 0);
    EXPECT_EQ(BaseBuyZone::Step(-5), 0);
    EXPECT_EQ(BaseBuyZone::Step(1), 1);
    EXPECT_EQ(BaseBuyZone::Step(9), 1);
    EXPECT_EQ(BaseBuyZone::Step(10), 1);
    EXPECT_EQ(BaseBuyZone::Step(25), 2);
    // The arguments are the full price, what the player holds and what is still owed. The step for
    // 100 is 10, and the smallest of 10, 3 and 50 is 3.
    EXPECT_EQ(BaseBuyZone::GetCurrencyStep(100, 3, 50), 3) << "no more than the player has";
    EXPECT_EQ(BaseBuyZone::GetCurrencyStep(100, 50, 4), 4) << "no more than is owed";
    // A full price of zero gives a step of zero, whatever is held or owed.
    EXPECT_EQ(BaseBuyZone::GetCurrencyStep(0, 50, 4), 0);
}

TEST_F(BuyZone, APriceOfZeroUnlocksOnTheFirstTickAfterSettlingAndShrinksAway) {
    BaseBuyZone* zone = Zone(0);
    // Calls the zone directly, because Enter would wait out the very delay that the first check is
    // about.
    zone->OnPlayerEnter(*player);
    zone->OnPlayerStay(*player);
    EXPECT_FALSE(feature->IsUnlocked()) << "nothing happens in the first half second";
    w->StepSeconds(BaseBuyZone::kEnterDelay + 0.05);
    zone->OnPlayerStay(*player);
    EXPECT_TRUE(feature->IsUnlocked());
    EXPECT_TRUE(feature->gameObject().ActiveSelf());
    EXPECT_EQ(Label(zone), "<none>") << "the label went with the purchase";
    // The feature unlocks at once, but the zone object is switched off only after its shrink
    // animation, hence the wait.
    w->StepSeconds(BaseBuyZone::kShrinkTime + 0.1);
    EXPECT_FALSE(zone->gameObject().ActiveSelf());
}

TEST_F(BuyZone, AMovingPlayerPaysNothing) {
    SetCoins(100);
    BaseBuyZone* zone = Zone(50);
    Enter(zone);
    mover->IsMoving = true;
    // The delay is over and the coins are there, so only the movement holds the payment back.
    // Standing still again, the next tick pays a tenth of 50, which leaves 45.
    EXPECT_EQ(Tick(zone), 50);
    mover->IsMoving = false;
    EXPECT_EQ(Tick(zone), 45);
}

TEST_F(BuyZone, APlayerShortOfMoneyPaysWhatItHasThenWarns) {
    SetCoins(3);
    BaseBuyZone* zone = Zone(100);
    int warnings = 0, offers = 0;
    engine::Subscription w1 = DataManager::OnWarningMoneyEvent.Subscribe([&] { ++warnings; });
    engine::Subscription o1 = BaseBuyZone::OnGetMoreMoney.Subscribe([&](int) { ++offers; });
    Enter(zone);
    // The step would be 10, but the player has 3 coins: 100 - 3 = 97. The second tick finds no
    // coins and changes nothing.
    EXPECT_EQ(Tick(zone), 97);
    EXPECT_EQ(Tick(zone), 97);
    EXPECT_EQ(Coins(), 0);
    EXPECT_GE(warnings, 1);
    EXPECT_EQ(offers, 0) << "no offer while most of the price is still owed";
    EXPECT_EQ(Label(zone), "97");
}

TEST_F(BuyZone, MoneyIsOfferedOnceAStayInTheLastFifthOfThePrice) {
    // Written before the zone is made, so it starts with 19 of 100 owed, just under a fifth.
    w->prefs().SetInt("BUY_ZONE_REMAINNING_PRICE_COUNTidZone", 19);
    SetCoins(0);
    BaseBuyZone* zone = Zone(100);
    std::vector<int> offers;
    engine::Subscription s = BaseBuyZone::OnGetMoreMoney.Subscribe([&](int owed) { offers.push_back(owed); });
    Enter(zone);
    Tick(zone);
    // The second tick of the same stay must not raise another offer.
    Tick(zone);
    EXPECT_EQ(offers, std::vector<int>{19});
    zone->OnPlayerExit(*player);
    Enter(zone);
    Tick(zone);
    EXPECT_EQ(offers.size(), 2u) << "a new stay may offer again";
}

TEST_F(BuyZone, ExactlyAFifthOwedIsNotYetTheLastFifth) {
    // 20 of 100 is not below 20 %: a division in whole numbers would have made it 0.
    w->prefs().SetInt("BUY_ZONE_REMAINNING_PRICE_COUNTidZone", 20);
    SetCoins(0);
    BaseBuyZone* zone = Zone(100);
    int offers = 0;
    engine::Subscription s = BaseBuyZone::OnGetMoreMoney.Subscribe([&](int) { ++offers; });
    Enter(zone);
    Tick(zone);
    EXPECT_EQ(offers, 0);
}

TEST_F(BuyZone, TheRemainderSurvivesARestart) {
    SetCoins(6);
    BaseBuyZone* zone = Zone(25);
    Enter(zone);
    // The step for 25 is 2, so three ticks spend the 6 coins and the other two pay nothing: 25 - 6
    // = 19.
    for (int i = 0; i < 5; ++i)
        Tick(zone);
    EXPECT_EQ(zone->MoneyRequiredQuantity(), 19);

    Reload();
    SetCoins(100);
    zone = Zone(25);
    EXPECT_EQ(zone->MoneyRequiredQuantity(), 19);
    EXPECT_EQ(Label(zone), "19") << "the label shows what is left, not the full price";
    Enter(zone);
    // 19 - 2 = 17. A step worked out from the remaining 19 would be 1 and leave 18.
    EXPECT_EQ(Tick(zone), 17) << "and payment goes on in steps of the full price";
}

TEST_F(BuyZone, ADamagedSavedRemainderIsReadWithinThePrice) {
    // A negative remainder reads as 0 and one above the price reads as the price, here 30.
    w->prefs().SetInt("BUY_ZONE_REMAINNING_PRICE_COUNTidZone", -40);
    BaseBuyZone* a = Zone(30);
    EXPECT_EQ(a->MoneyRequiredQuantity(), 0);
    w->prefs().SetInt("BUY_ZONE_REMAINNING_PRICE_COUNTidZone", 1 << 30);
    // The same zone object gives a new answer without a reload, so the remainder is read from the
    // preferences at the time of the call.
    EXPECT_EQ(a->MoneyRequiredQuantity(), 30);
}

TEST_F(BuyZone, CreaturesArePaidFromTheCollectionInStepsAndOfferedInUnits) {
    auto star = data->AllMarinerDatas()->GetData("starfish");
    ASSERT_NE(star, nullptr);
    SetCoins(1000);
    // The steps are 1 coin and 3 creatures. Eight ticks pay the 8 coins, while the 10 creatures go
    // as 3, 3, 3 and 1 in the first four.
    BaseBuyZone* zone = Zone(8, star, 30);
    EXPECT_EQ(Label(zone, false), "30");
    bags->Collect(star, 10);
    std::vector<int> units;
    engine::Subscription s =
        PlayerBags::OnNeedMoreMariner.Subscribe([&](const MarinerData&, int unit) { units.push_back(unit); });
    Enter(zone);
    for (int i = 0; i < 8; ++i)
        Tick(zone);
    EXPECT_EQ(zone->MoneyRequiredQuantity(), 0) << "money and creatures are paid in the same ticks";
    EXPECT_EQ(zone->CollectionRequiredQuantity(), 30 - 10) << "steps of 3 take all 10 held, no more";
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 0);
    EXPECT_FALSE(feature->IsUnlocked()) << "completion needs both at zero";
    ASSERT_EQ(units.size(), 1u) << "one creature offer per stay";
    EXPECT_EQ(units[0], 10) << "in units of a deep dive's catch";

    bags->Collect(star, 20);
    // The 20 still owed take seven ticks: six of 3 make 18 and the last pays 2. The player never
    // left the zone, so there is no new settling delay.
    for (int i = 0; i < 7; ++i)
        Tick(zone);
    EXPECT_TRUE(feature->IsUnlocked());
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 0);
}

TEST_F(BuyZone, PaymentPilesFlyInWithoutBeingCollectableAndGoBackToThePool) {
    // A pile template that could be picked up, as a money product can.
    auto tpl = std::make_unique<engine::GameObject>("PileTpl");
    tpl->SetActive(false);
    tpl->AddComponent<RecylableObject>();
    tpl->AddComponent<BrivoExtension::Common::Transformer>();
    tpl->AddComponent<engine::SphereCollider>()->isTrigger = true;
    // Adopt gives the world ownership of the template; the raw pointer is used afterwards to tell
    // it from its copies.
    auto* pile = (*w)->Adopt(std::move(tpl))->GetComponent<RecylableObject>();
    SetCoins(100);
    BaseBuyZone* zone = Zone(100);
    zone->moneyPrefab.Reset(pile);
    int drops = 0;
    engine::Subscription s = zone->OnDropMaterial.Subscribe([&] { ++drops; });
    Enter(zone);
    Tick(zone);
    EXPECT_EQ(drops, 1);
    RecylableObject* flying = nullptr;
    // The zone gives no handle to the pile it spawns, so the scene's roots are searched for one
    // that is in use and is not the template. IsAvailable is true here while the pile is out
    // flying and false once it is back in the pool.
    for (const auto& root : (*w)->Scenes().ActiveScene().Roots())
        if (auto* r = root->GetComponent<RecylableObject>(); r && r != pile && r->IsAvailable()) flying = r;
    ASSERT_NE(flying, nullptr);
    EXPECT_FALSE(flying->GetComponent<engine::SphereCollider>()->Enabled()) << "spent money is not picked up again";
    w->StepSeconds(BaseBuyZone::kInputTime + 0.1);
    EXPECT_FALSE(flying->IsAvailable()) << "landed and back in the pool";
    // The pool counts idle copies under the template's name. One tick sent out one pile, so
    // exactly one must have come back.
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("PileTpl"), 1u);
}

TEST_F(BuyZone, TheLabelGrowsWhileThePlayerStandsOnTheZone) {
    BaseBuyZone* zone = Zone(40);
    RequirementUI* ui = zone->gameObject().GetComponentInChildren<RequirementFP>(true)->Spawned();
    ASSERT_NE(ui, nullptr);
    // Calls the zone directly without the settling wait, since the label grows on arrival and not
    // with the first payment.
    zone->OnPlayerEnter(*player);
    w->StepSeconds(0.3);
    EXPECT_NEAR(ui->transform().LocalScale().x, RequirementUI::kScaleUp, 1e-3);
    zone->OnPlayerExit(*player);
    w->StepSeconds(0.3);
    // The label must return to its normal size, with a small tolerance for the floating-point
    // result of the animation.
    EXPECT_NEAR(ui->transform().LocalScale().x, 1.0f, 1e-3);
}

TEST_F(BuyZone, ASoldZoneStaysHiddenAfterARestart) {
    BaseBuyZone* zone = Zone(0);
    Enter(zone);
    Tick(zone);
    ASSERT_TRUE(feature->IsUnlocked());
    Reload();
    // The helper activates the new zone object itself, so only the zone's own start, reading the
    // saved purchase, can have hidden it again.
    zone = Zone(0);
    EXPECT_FALSE(zone->gameObject().ActiveSelf());
    EXPECT_TRUE(feature->gameObject().ActiveSelf());
}

} // namespace
