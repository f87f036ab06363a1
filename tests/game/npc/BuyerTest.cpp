/*
 * Checks how buyers are let in, what they order, how they queue and pay, and what they do when a
 * tank fails them. The tests set a level, stock tanks and step the fixture's world until a buyer
 * reaches a state or money arrives, then compare counts and sums. Tests that need exact buyers
 * call `NoSpawning` and hand orders to `SpawnCustomer` themselves. Payment depends on a stored
 * first-payment flag, so tests of ordinary payment clear it before any buyer queues. Parameterised
 * suites cover the cap on buyers, the weighted order draw and tank failures.
 */
#include "tests/game/npc/BuyerFixture.h"

#include "engine/core/Time.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/GameAnalytics.h"

#include <set>

using namespace npc_test;

namespace {

using Shop = BuyerFixture;

struct CapCase {
    // Used as the suffix of the generated test name, so it must be unique in the suite and hold
    // just letters, digits or underscores.
    const char* name;
    int level;
    int queueSlots;
    // The smallest of level + 4, 10 and the number of queue places: level 6 with 12 places gives
    // 10, level 9 with 3 places gives 3.
    int cap;
};

class CustomerCap : public BuyerFixture, public ::testing::WithParamInterface<CapCase> {
protected:
    // `GetParam` is static, so it can be read here even though the `WithParamInterface` base is
    // constructed after `BuyerFixture`.
    CustomerCap() : BuyerFixture(GetParam().queueSlots) {}
};

} // namespace

TEST_P(CustomerCap, IsLevelPlusFourUpToTenAndNeverMoreThanTheQueue) {
    SetLevel(GetParam().level);
    w.Step();
    EXPECT_EQ(manager->MaxCustomer(), GetParam().cap);
}

INSTANTIATE_TEST_SUITE_P(Levels, CustomerCap,
                         ::testing::Values(CapCase{"LevelZero", 0, 8, 4}, CapCase{"LevelOne", 1, 8, 5},
                                           CapCase{"LevelSixTenSlots", 6, 12, 10},
                                           CapCase{"FarLevelStillTen", 40, 12, 10}, CapCase{"ShortQueueCaps", 9, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, TheCapFollowsLevelUpsNotUnlocksAndHoldsTheBuyersAlive) {
    SetLevel(1);
    w.Step();
    EXPECT_EQ(manager->MaxCustomer(), 5);
    // More tanks to buy from do not raise the cap; a level-up does.
    tankB->Unlock();
    manager->fishTankDatas[1].Weights = {1};
    w.Step();
    EXPECT_EQ(manager->MaxCustomer(), 5);
    Stock(tankA, 5);
    Stock(tankB, 5);
    // Ten fish are more than the five buyers need, and nobody stands at the desk to take payment,
    // so no buyer leaves and the count settles on the cap.
    w.StepSeconds(20.0);
    EXPECT_EQ(manager->SpawnedCount(), 5) << "buyers alive never pass the cap";
    SetLevel(2);
    // The new cap is read without stepping a frame. Level 2 gives 2 + 4 = 6, which the six queue
    // places still allow.
    EXPECT_EQ(manager->MaxCustomer(), 6);
}

TEST_F(Shop, NoBuyerBelowTheStartLevelOrWithEveryTankLocked) {
    Stock(tankA, 3);
    SetLevel(0);
    w.StepSeconds(15.0);
    EXPECT_TRUE(LiveBuyers().empty()) << "level 0 is below the start level";
    tankA->SetIsUnlocked(false);
    SetLevel(3);
    w.StepSeconds(15.0);
    EXPECT_TRUE(LiveBuyers().empty()) << "only locked tanks";
}

// Draws from a shop of four kinds: which kinds an order may ever name.
struct OrderCase {
    const char* name;
    int level;
    // One weight per level, with the last entry used for levels past the end: at level 7, {5, 0}
    // counts as 0 and {0, 2} as 2.
    std::vector<int> weightsA, weightsB;
    bool lockA, lockB, destroyB;
    std::set<std::string> allowed;
};

class WeightedOrders : public BuyerFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WeightedOrders, NeverNameALockedMissingOrWeightlessTank) {
    const OrderCase& c = GetParam();
    manager->fishTankDatas[0].Weights = c.weightsA;
    manager->fishTankDatas[1].Weights = c.weightsB;
    if (c.lockA) tankA->SetIsUnlocked(false);
    if (c.lockB) tankB->SetIsUnlocked(false);
    // The fixture locks tank B, so it is opened in the destroyed case too: then its destruction,
    // not a lock, is what must keep it out.
    if (!c.lockB) tankB->Unlock();
    // The manager keeps its list entry for the destroyed tank, so the draw has to notice the dead
    // reference. `tankB` must not be used from here on.
    if (c.destroyB) w->Destroy(&tankB->gameObject());
    SetLevel(c.level);
    w.Step();
    std::set<std::string> named;
    // Enough draws to make a miss negligible: at weights 1 and 3, a proportional draw passes over
    // clownfish 300 times in a row with a chance of about 3e-38.
    for (int i = 0; i < 300; ++i) {
        auto orders = manager->NewOrders();
        // With nothing to sell there is no order, so `named` stays empty and matches the cases
        // that allow nothing.
        if (!orders) continue;
        ASSERT_EQ(orders->size(), 1u);
        EXPECT_EQ((*orders)[0].TotalQuantity, 1);
        EXPECT_EQ((*orders)[0].CurrentQuantity, 0);
        named.insert((*orders)[0].Product->ID);
    }
    EXPECT_EQ(named, c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Shops, WeightedOrders,
    ::testing::Values(OrderCase{"BothWeighted", 1, {1}, {3}, false, false, false, {"clownfish", "blue_tang"}},
                      OrderCase{"LockedTankNever", 1, {1}, {50}, false, true, false, {"clownfish"}},
                      OrderCase{"DestroyedTankNever", 1, {1}, {50}, false, false, true, {"clownfish"}},
                      OrderCase{"EmptyWeightsWeighNothing", 1, {}, {2}, false, false, false, {"blue_tang"}},
                      OrderCase{"ZeroAndNegativeWeighNothing", 2, {0, 0}, {1, -4}, false, false, false, {}},
                      OrderCase{"PastTheListUsesTheLast", 7, {5, 0}, {0, 2}, false, false, false, {"blue_tang"}},
                      OrderCase{"EveryTankLocked", 1, {1}, {1}, true, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, GetTankSkipsLockedTanksAndPrefersOneWithFish) {
    FishTank* lockedTwin = Tank("Locked Twin", clownfish, {0, 0, 12}, false);
    FishTank* stockedTwin = Tank("Stocked Twin", clownfish, {4, 0, 12});
    // Put in front of tank A so that a search by list order meets the locked tank first. The
    // stocked twin goes last, so it can win by its fish alone and not by its place.
    manager->fishTankDatas.insert(manager->fishTankDatas.begin(), {engine::Ref<FishTank>(lockedTwin), {1}});
    manager->fishTankDatas.push_back({engine::Ref<FishTank>(stockedTwin), {1}});
    w.Step();
    EXPECT_EQ(manager->GetTank("clownfish"), tankA) << "the first unlocked one, the locked twin skipped";
    Stock(stockedTwin, 1);
    EXPECT_EQ(manager->GetTank("clownfish"), stockedTwin) << "one with a fish to give comes first";
    EXPECT_EQ(manager->GetTank("blue_tang"), nullptr) << "tank B is locked";
    EXPECT_EQ(manager->GetTank("no_such_fish"), nullptr);
}

TEST_F(Shop, TheFirstPaymentWaitsForFiveBuyersThenCashesThemAllAtOnce) {
    SetLevel(1);
    Stock(tankA, 5);
    PlayerAtDesk();
    int mostQueued = 0;
    bool carriedVisibly = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            mostQueued = std::max(mostQueued, desk->QueuedCount());
            for (BuyerBot* b : LiveBuyers())
                if (In<PayingState>(b)) {
                    ShoppingTank* t = b->GetShoppingTank();
                    carriedVisibly = t && t->gameObject().ActiveInHierarchy() && t->Fishes().size() == 1 &&
                                     t->Fishes()[0]->transform().Parent() == &t->transform();
                }
            // Four waiting with the player at the desk are not cashed.
            if (desk->QueuedCount() == 4) {
                EXPECT_EQ(container->MoneyReceived(), 0);
            }
            return container->MoneyReceived() > 0;
        },
        90.0));
    EXPECT_TRUE(carriedVisibly) << "a queued buyer holds its fish in its shown hand-held tank";
    EXPECT_EQ(mostQueued, CashierDesk::FIRST_CASH_CUSTOMER_NUM);
    EXPECT_EQ(container->MoneyReceived(), 5 * clownfish->Price) << "all five paid in the same frame";
    EXPECT_EQ(container->ProductCount(), 5 * CashierDesk::kPilesPerPayment);
    EXPECT_EQ(desk->QueuedCount(), 0);
    EXPECT_FALSE(CashierDesk::IsFirstCash());
    EXPECT_EQ(tankA->FishCount(), 0);
    EXPECT_EQ(manager->SpawnedCount(), 0) << "paid buyers no longer count against the cap";
    // The manager goes on spawning while the paid buyers walk home, so the shop may never be
    // empty; a new buyer counts as success too.
    EXPECT_TRUE(StepUntil([&] { return LiveBuyers().empty() || manager->SpawnedCount() > 0; }, 30.0));
}

TEST_F(Shop, AfterTheFirstPaymentOneBuyerPaysWhenThePlayerStepsIn) {
    // Switches off the rule that the first payment waits for five buyers; otherwise the single
    // buyer here would not be paid.
    BrivoExtension::PreferenceStoreExtension::SetBool(CashierDesk::FIRST_CASH_KEY, false);
    SetLevel(1);
    Stock(tankA, 1);
    ASSERT_TRUE(StepUntil([&] { return desk->QueuedCount() == 1; }, 60.0));
    w.StepSeconds(5.0);
    EXPECT_EQ(container->MoneyReceived(), 0) << "nobody at the desk";
    PlayerAtDesk();
    w.Step();
    EXPECT_EQ(container->MoneyReceived(), clownfish->Price);
    EXPECT_EQ(desk->QueuedCount(), 0);
}

TEST_F(Shop, TheHiredCashierTakesOverPayments) {
    BrivoExtension::PreferenceStoreExtension::SetBool(CashierDesk::FIRST_CASH_KEY, false);
    w.StepSeconds(2.0);
    EXPECT_FALSE(cashier->gameObject().ActiveSelf()) << "locked until bought";
    EXPECT_FALSE(desk->HasCashier());
    SetLevel(1);
    Stock(tankA, 2);
    ASSERT_TRUE(StepUntil([&] { return desk->QueuedCount() >= 1; }, 60.0));
    EXPECT_EQ(container->MoneyReceived(), 0);
    cashierLock->Unlock();
    w.StepSeconds(CashierBot::kStartDelay - 0.2);
    EXPECT_FALSE(cashier->IsWorking()) << "starts half a second after it is shown";
    ASSERT_TRUE(StepUntil([&] { return container->MoneyReceived() > 0; }, 5.0));
    EXPECT_TRUE(desk->HasCashier());
    // And it walks to its slot behind the desk.
    EXPECT_TRUE(StepUntil(
        [&] {
            return glm::distance(cashier->transform().Position(), desk->CashierSlot()->transform().Position()) < 0.6f;
        },
        10.0));
    ASSERT_TRUE(StepUntil([&] { return container->MoneyReceived() == 2 * clownfish->Price; }, 60.0))
        << "the next buyer is cashed without the player";
}

TEST_F(Shop, ACashierShownLongAfterItsObjectWokeStartsOnRealTimeAndIsLogged) {
    std::vector<std::pair<std::string, std::string>> events;
    auto logged =
        GameAnalytics::OnLogEvent.Subscribe([&](const std::string& name, const GameAnalytics::Params& params) {
            if (name == "use_cashier" && !params.empty()) events.emplace_back(params[0].first, params[0].second);
        });
    // Hidden by its lock before its first delay ran out, shown much later, with the game paused.
    w.StepSeconds(10.0);
    ASSERT_FALSE(cashier->gameObject().ActiveSelf());
    engine::Time::SetTimeScale(0.0f);
    cashierLock->Unlock();
    // The result is kept in a variable rather than asserted on the spot: the time scale is global,
    // and a failed assertion would return before it is set back to 1.
    const bool started = StepUntil([&] { return desk->HasCashier(); }, 3.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(started) << "its start delay counts real time";
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"name", "Cashier"}}));
}

TEST_F(Shop, AFullQueueLeavesTheRestWaitingWhereTheyStand) {
    // Two places only: the first payment can never come, so the queue stays full.
    auto* shortDesk = desk;
    while (shortDesk->queuePositions.size() > 2)
        shortDesk->queuePositions.pop_back();
    NoSpawning();
    SetLevel(1);
    Stock(tankA, 4);
    std::vector<BuyerBot*> buyers;
    // Three buyers for two places. The shorter queue lowers the cap to two, so the test relies on
    // `SpawnCustomer` not applying the cap.
    for (int i = 0; i < 3; ++i) {
        auto orders = manager->NewOrders();
        ASSERT_TRUE(orders);
        buyers.push_back(manager->SpawnCustomer({float(i) * 2.0f - 2.0f, 0, -12}, std::move(*orders)));
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            return desk->QueuedCount() == 2 &&
                   In<QueingState>(buyers[0]) + In<QueingState>(buyers[1]) + In<QueingState>(buyers[2]) == 1;
        },
        90.0));
    w.StepSeconds(10.0);
    BuyerBot* waiting = nullptr;
    for (BuyerBot* b : buyers)
        if (In<QueingState>(b)) waiting = b;
    ASSERT_NE(waiting, nullptr);
    // Neighbouring places are 1.2 apart, so staying more than 0.9 from both shows that the third
    // buyer stands in neither.
    for (auto& q : desk->queuePositions)
        EXPECT_GT(glm::distance(waiting->transform().Position(), q->transform().Position()), 0.9f)
            << "the third buyer takes no queue place";
    EXPECT_EQ(container->MoneyReceived(), 0);
}

TEST_F(Shop, PayingForNoFishAddsNothingButStillMakesTwoPilesAndSendsTheBuyerHome) {
    NoSpawning();
    SetLevel(1);
    BuyerBot* b = manager->SpawnCustomer({0, 0, -12}, *manager->NewOrders());
    w.Step();
    ASSERT_EQ(manager->SpawnedCount(), 1);
    // Called directly, before the buyer has reached a tank, so its hand-held tank is still empty
    // and worth 0.
    desk->Cash(*b);
    EXPECT_EQ(container->MoneyReceived(), 0);
    EXPECT_EQ(container->ProductCount(), CashierDesk::kPilesPerPayment);
    EXPECT_TRUE(In<GoHomeState>(b));
    EXPECT_EQ(manager->SpawnedCount(), 0);
    EXPECT_TRUE(StepUntil([&] { return !b->IsAvailable(); }, 30.0)) << "home, back to the pool";
}

// A buyer sent to tank A whose tank fails it on the way.
struct FailCase {
    const char* name;
    bool breaks;     ///< broken, else emptied by someone else
    bool otherStock; ///< tank B has fish to give
};

class TankFailsOnTheWay : public BuyerFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(TankFailsOnTheWay, TheBuyerPicksAnotherTankOrGoesHome) {
    const FailCase& c = GetParam();
    tankB->Unlock();
    manager->fishTankDatas[1].Weights = {1};
    NoSpawning();
    SetLevel(1);
    Stock(tankA, 1);
    if (c.otherStock) Stock(tankB, 1);
    // The order is written by hand, 0 of 1 clownfish, so the buyer is sure to head for tank A and
    // not for a drawn tank B.
    std::vector<MarinerRequirement> order{{clownfish, 0, 1}};
    BuyerBot* b = manager->SpawnCustomer({0, 0, -12}, order);
    // Tank A is over 21 units from the spawn point, about six seconds at speed 3.5, so within
    // these three seconds the buyer is still on its way.
    ASSERT_TRUE(StepUntil([&] { return In<BuyingState>(b) && b->GetTargetTank() == tankA; }, 3.0));
    if (c.breaks)
        tankA->SetIsBroken(true);
    else
        ASSERT_NE(tankA->PopFish(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !In<BuyingState>(b); }, 40.0)) << "it never waits forever";
    if (c.otherStock) {
        EXPECT_TRUE(In<QueingState>(b) || In<PayingState>(b));
        ASSERT_FALSE(b->Orders.empty());
        // The order itself was rewritten to the other tank's kind, and the value of 50 below shows
        // that the fish was really taken.
        EXPECT_EQ(b->Orders[0].Product->ID, "blue_tang");
        EXPECT_EQ(b->GetShoppingTank()->GetTotalValue(), tang->Price);
    } else {
        EXPECT_TRUE(!b->IsAvailable() || In<GoHomeState>(b));
        EXPECT_EQ(manager->SpawnedCount(), 0) << "its place under the cap is free again";
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, TankFailsOnTheWay,
                         ::testing::Values(FailCase{"EmptiedOtherStocked", false, true},
                                           FailCase{"EmptiedNothingElse", false, false},
                                           FailCase{"BrokenOtherStocked", true, true},
                                           FailCase{"BrokenNothingElse", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
