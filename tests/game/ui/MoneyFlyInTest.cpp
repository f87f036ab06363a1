/*
 * Tests money that reaches the balance only after coins have flown to an icon. EarnMoney on the
 * overlay saves the sum as pending, the bar sends out pooled coins, and the last landing credits
 * the sum to DataManager and clears the pending value. Other tests cut that path short: tweens
 * killed, overlay destroyed, a pending sum left from an earlier run, no bar at all. In each of
 * these the balance must rise by exactly the sum. The final test borrows the fixture for the coin
 * counter's text and its warning shake.
 */
#include "app/TypeCatalog.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "src/core/PoolObjects.h"
#include "src/core/RecylableObject.h"
#include "src/data/DataManager.h"
#include "src/ui/CoinBar.h"
#include "src/ui/GetPointBar.h"
#include "src/ui/InventoryGUI.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

/// A saved-state manager, a pool, and an overlay whose bar flies coins from (0,0) to (400,300).
class MoneyFlyIn : public ::testing::Test {
protected:
    MoneyFlyIn() {
        game::RegisterAllTypes();
        engine::TweenRunner::Of(w.world());
        // A fixed seed, so whatever the flights draw from Random is the same on each run.
        engine::Random::InitState(7);
        // The manager and the pool come before the overlay, because an overlay that finds a
        // leftover pending sum at its start credits it to the manager.
        data = w->CreateObject("DataManager")->AddComponent<DataManager>();
        w->CreateObject("PoolObjects")->AddComponent<PoolObjects>();
        coin = w->CreateObject("Coin");
        coin->SetActive(false);
        coinTemplate = coin->AddComponent<RecylableObject>();
        MakeOverlay();
        w.Step();
    }

    // Builds everything under an inactive root so that the bar has its icon and coin prefab, and
    // the overlay its bar, before they wake. It also repoints bar and overlay at the new objects;
    // after a second call the earlier ones stay in the world unless the test destroyed them.
    void MakeOverlay() {
        auto* root = w->CreateObject("Overlay");
        root->SetActive(false);
        auto* iconObject = w->CreateObject("Icon", root);
        iconObject->transform().SetPosition({400, 300, 0});
        bar = w->CreateObject("Bar", root)->AddComponent<GetPointBar>();
        bar->icon.Reset(iconObject);
        bar->iconPrefab.Reset(coinTemplate);
        overlay = root->AddComponent<InventoryGUI>();
        overlay->getMoneyBar.Reset(bar);
        root->SetActive(true);
    }

    /// Coins out of the pool right now.
    int CoinsInTheAir() const { return bar ? bar->Flying() : 0; }

    engine::test::TestWorld w;
    DataManager* data = nullptr;
    engine::GameObject* coin = nullptr;
    RecylableObject* coinTemplate = nullptr;
    GetPointBar* bar = nullptr;
    InventoryGUI* overlay = nullptr;
};

TEST_F(MoneyFlyIn, CreditsTheFullAmountOnceAfterTheLastCoinLands) {
    const int before = data->Coin();
    int earned = 0, changes = 0;
    auto a = DataManager::OnEarnedMoney.Subscribe([&](int m) { earned += m; });
    auto b = DataManager::OnCoinChange.Subscribe([&] { ++changes; });
    overlay->EarnMoney(250);
    EXPECT_EQ(InventoryGUI::Pending(), 250) << "saved as pending while it flies";
    // The last of five coins takes 1 + 0.15 * 4 = 1.6 s; the first lands after 1 s at the earliest.
    w.StepSeconds(0.95);
    EXPECT_EQ(data->Coin(), before);
    EXPECT_EQ(CoinsInTheAir(), 5);
    // Now at 0.95 + 0.55 = 1.5 s. The fourth coin's flight time of 1.45 s is over but the fifth's
    // 1.6 s is not, so the balance must not have moved.
    w.StepSeconds(0.55);
    EXPECT_EQ(data->Coin(), before) << "nothing credited before the last coin";
    // Now at 1.7 s, past the last landing.
    w.StepSeconds(0.2);
    EXPECT_EQ(CoinsInTheAir(), 0);
    EXPECT_EQ(data->Coin(), before + 250);
    EXPECT_EQ(earned, 250);
    // One change event for five coins: the sum is credited whole, not in a share per coin.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(InventoryGUI::Pending(), 0);
    w.StepSeconds(2);
    EXPECT_EQ(data->Coin(), before + 250) << "credited exactly once";
}

// Up to five, the number of coins equals the money, so 3 sends 3; above that it stays at five, so
// 250 sends 5. Zero and negative amounts send none.
TEST_F(MoneyFlyIn, CoinsPerGainAreCappedAtFive) {
    struct Case {
        int money, coins;
    };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{5, 5}, Case{250, 5}, Case{0, 0}, Case{-4, 0}}) {
        EXPECT_EQ(InventoryGUI::CoinsFor(c.money), c.coins) << c.money;
        overlay->EarnMoney(c.money);
        w.Step();
        EXPECT_EQ(CoinsInTheAir(), c.coins) << c.money;
        // Two seconds outlast the longest flight of 1.6 s, so the next case starts with no coins
        // in the air.
        w.StepSeconds(2);
    }
}

// The argument is the coin's index counted from 0, so index 2 gives 1 + 0.15 * 2 = 1.3 s.
TEST_F(MoneyFlyIn, FlightTimesGrowPerCoin) {
    EXPECT_FLOAT_EQ(bar->FlightTime(0), 1.0f);
    EXPECT_FLOAT_EQ(bar->FlightTime(2), 1.3f);
}

TEST_F(MoneyFlyIn, FliesInRealTimeWhileTheGameIsPaused) {
    const int before = data->Coin();
    engine::Time::SetTimeScale(0.0f);
    overlay->EarnMoney(40);
    for (int i = 0; i < 120; ++i)
        w.Step();
    // The time scale is global state. It is restored before the check so that a failure here
    // cannot leave later tests with time standing still.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(data->Coin(), before + 40);
}

TEST_F(MoneyFlyIn, AMapLoadCreditsMoneyInTheAirAtOnce) {
    const int before = data->Coin();
    overlay->EarnMoney(70);
    w.StepSeconds(0.3);
    // The balance is read right after this call, with no step between, so ending the tweens must
    // itself credit the sum and clear the pending value.
    engine::Tween::KillAll();
    EXPECT_EQ(data->Coin(), before + 70);
    EXPECT_EQ(InventoryGUI::Pending(), 0);
    w.StepSeconds(3);
    EXPECT_EQ(data->Coin(), before + 70);
}

TEST_F(MoneyFlyIn, QuittingMidFlightCreditsTheMoneyOnce) {
    const int before = data->Coin();
    overlay->EarnMoney(90);
    w.StepSeconds(0.3);
    w->Destroy(&overlay->gameObject());
    // The step lets the removal run its course before the balance is read; the overlay's teardown
    // is what credits the money.
    w.Step();
    EXPECT_EQ(data->Coin(), before + 90);
    // The next start finds nothing left to credit.
    bar = nullptr;
    // A starting overlay credits any pending sum it finds, so an unchanged balance shows that the
    // teardown also cleared the pending value.
    MakeOverlay();
    w.StepSeconds(3);
    EXPECT_EQ(data->Coin(), before + 90);
}

TEST_F(MoneyFlyIn, MoneyLeftPendingByACrashIsCreditedAtTheNextStart) {
    const int before = data->Coin();
    // The fixture's overlay is removed before the pending sum is written, so only the overlay made
    // afterwards can be the one that credits it.
    w->Destroy(&overlay->gameObject());
    w.Step();
    // What a run that died mid-flight leaves behind: the pending sum, never credited.
    w.prefs().SetInt(InventoryGUI::kPendingKey, 120);
    MakeOverlay();
    w.Step();
    EXPECT_EQ(data->Coin(), before + 120);
    EXPECT_EQ(InventoryGUI::Pending(), 0);
}

TEST_F(MoneyFlyIn, AnOverlayWakingDuringAFlightDoesNotTakeItForALeftover) {
    const int before = data->Coin();
    // While these coins fly, the saved pending value is 30. If the second overlay took it for a
    // leftover, the money would be credited twice and the balance would rise by 60.
    overlay->EarnMoney(30);
    MakeOverlay(); // a second overlay (newest wins) while the first one's coins fly
    w.StepSeconds(3);
    EXPECT_EQ(data->Coin(), before + 30);
}

// With no bar there is no landing to wait for, so the credit happens inside EarnMoney and is
// checked without a step.
TEST_F(MoneyFlyIn, WithoutAnOverlayBarMoneyIsCreditedAtOnce) {
    const int before = data->Coin();
    overlay->getMoneyBar.Reset();
    overlay->EarnMoney(15);
    EXPECT_EQ(data->Coin(), before + 15);
    EXPECT_EQ(InventoryGUI::Pending(), 0);
}

using CoinCounter = MoneyFlyIn;

// CoinCounter is an alias of the fixture above, which lists this test under a suite name of its
// own with the same setup.
TEST_F(CoinCounter, ShowsTheBalanceAndShakesOncePerWarning) {
    auto* counter = w->CreateObject("CoinBar");
    auto* text = counter->AddComponent<engine::Text>();
    auto* coinBar = counter->AddComponent<CoinBar>();
    coinBar->coinText.Reset(text);
    w.Step();
    EXPECT_EQ(text->text(), std::to_string(data->Coin()));
    // The text is read without a step, so it must follow the change itself and not wait for a
    // per-frame update.
    data->EarnMoney(12);
    EXPECT_EQ(text->text(), std::to_string(data->Coin()));

    const glm::vec3 rest = counter->transform().LocalPosition();
    DataManager::OnWarningMoneyEvent();
    EXPECT_TRUE(coinBar->IsPlayingWarning());
    w.StepSeconds(0.3);
    DataManager::OnWarningMoneyEvent(); // a second warning does not restart the shake
    // The check comes 0.55 s after the first warning but only 0.25 s after the second, so that a
    // restarted shake would show up as still playing.
    w.StepSeconds(0.25);
    EXPECT_FALSE(coinBar->IsPlayingWarning()) << "the first shake ended on time";
    EXPECT_EQ(counter->transform().LocalPosition(), rest);
}

} // namespace
