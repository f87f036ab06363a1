/*
 * Binds on-screen counters to inventory data and checks that the labels follow each change. Each
 * test fills in the bar's data and widget references first and then steps the world; later changes
 * to the quantity must show without another step. One test covers a capped, refilling inventory,
 * the other a plain one.
 */
#include "app/TypeCatalog.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/player/bag/LimitedInventory.h"
#include "src/ui/play/InventoryBar.h"
#include "src/ui/play/LimitedInventoryBar.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Counters : public ::testing::Test {
protected:
    Counters() {
        game::RegisterAllTypes();
        hearts = std::make_shared<LimitedInventory>();
        hearts->ID = "heart";
        hearts->MaxQuantity = 5;
        hearts->TimeRefill = 60;
        text = w->CreateObject("Count")->AddComponent<engine::Text>();
    }

    engine::test::TestWorld w;
    std::shared_ptr<LimitedInventory> hearts;
    engine::Text* text = nullptr;
};

TEST_F(Counters, RefillCounterShowsCountPlusAndButtonOnlyBelowTheCap) {
    // Starts below the cap of 5, so that the refill has room to act.
    hearts->SetQuantity(3);
    // Two and a half refill periods ago: two units come back at start, the third is 30 s off.
    hearts->SetTimeStartCountDownHeart(engine::Calendar::Now().AddSeconds(-150));
    engine::GameObject* plus = w->CreateObject("Plus");
    auto* button = w->CreateObject("Get")->AddComponent<engine::Button>();
    auto* bar = w->CreateObject("Hearts")->AddComponent<LimitedInventoryBar>();
    bar->inventoryData.asset = hearts;
    bar->quantityText.Reset(text);
    bar->plusIcon.Reset(plus);
    bar->getButton.Reset(button);
    w.Step();
    // 150 s at 60 s a unit gives two whole units, and 3 + 2 reaches the cap of 5.
    EXPECT_EQ(text->text(), "5/5");
    EXPECT_FALSE(plus->ActiveSelf());
    EXPECT_FALSE(button->interactable) << "nothing to get at the cap";

    // No step follows, so the label, icon and button must be updated within the call itself.
    ASSERT_TRUE(hearts->TryConsume(2));
    EXPECT_EQ(text->text(), "3/5") << "a spend shows at once";
    EXPECT_TRUE(plus->ActiveSelf());
    EXPECT_TRUE(button->interactable);

    hearts->AddQuantity(2);
    EXPECT_EQ(text->text(), "5/5");
    EXPECT_FALSE(plus->ActiveSelf());
}

TEST_F(Counters, ItemCounterFollowsItsQuantityAndGetCompletesWithoutAFlyer) {
    auto item = std::make_shared<InventoryData>();
    item->ID = "pearl";
    item->SetQuantity(4);
    auto* bar = w->CreateObject("Pearls")->AddComponent<InventoryBar>();
    bar->data.asset = item;
    bar->quantityText.Reset(text);
    w.Step();
    // A plain item shows its bare quantity, with no cap after it.
    EXPECT_EQ(text->text(), "4");
    item->AddQuantity(3);
    EXPECT_EQ(text->text(), "7");
    int done = 0;
    // The callback must run before Get returns, as no frame is stepped before the count is read.
    bar->Get(glm::vec3(0.0f), 3, [&] { ++done; });
    EXPECT_EQ(done, 1) << "without a coin effect the get still completes";
}

} // namespace
