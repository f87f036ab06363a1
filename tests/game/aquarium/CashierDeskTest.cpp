/*
 * Checks how a cash desk fills its queue, when it serves the buyers in it, and what a payment
 * leaves behind. The fixture wires a desk while it is inactive and stocks buyers with real fish
 * taken from a source tank. Tests then either queue buyers and step the world, leaving the
 * decision to the desk, or call Cash directly. Results are read from the buyers' sentHome counts,
 * the container's money and the saved first-cash flag, which decides how many buyers the desk
 * waits for and so is set before the step.
 */
#include "src/aquarium/CashierDesk.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/aquarium/ICashierCustomer.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/Product.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/player/PlayerTrigger.h"
#include "tests/game/aquarium/TankFixture.h"

namespace {

/// A pooled stand-in for a buyer: a hand-held tank and a note of being sent home.
class StubCustomer : public BrivoExtension::Common::RecylableObject, public ICashierCustomer {
public:
    engine::Ref<ShoppingTank> tank;
    int sentHome = 0;

    ShoppingTank* GetShoppingTank() override { return tank.Get(); }
    engine::Transform& CashPosition() override { return transform(); }
    // Counting instead of setting a flag makes a buyer who is sent home twice show up as 2.
    void GoHome() override { ++sentHome; }
    engine::Component& AsComponent() override { return *this; }
};

/// The tank map with a desk of six queue places, its money container, its player area and its
/// cash effect, and customers carrying fish from a stocked tank.
class DeskFixture : public TankFixture {
protected:
    DeskFixture() {
        engine::AnimationSystem::Of(w->world());
        clownfish->Price = 30;
        // The pile template is owned by the fixture, not by the world; the container refers to it
        // through productPrefab.
        stackTemplate = std::make_unique<engine::GameObject>("Money Stack");
        stackTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        stackTemplate->AddComponent<Product>();
        engine::GameObject* g = (*w)->CreateObject("Desk");
        // The desk stays off while it is put together, so its parts first become active with the
        // queue places, container, trigger and effect already assigned.
        g->SetActive(false);
        desk = g->AddComponent<CashierDesk>();
        // The places stand at z = 1 to 6, added head first; the queue test relies on this order.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* q = (*w)->CreateObject("Queue", g);
            q->transform().SetPosition({0, 0, 1.0f + float(i)});
            desk->queuePositions.emplace_back(q);
        }
        engine::GameObject* c = (*w)->CreateObject("Container", g);
        c->AddComponent<DataIdentifier>()->UniqueID = "container";
        container = c->AddComponent<MoneyContainer>();
        container->productPrefab.Reset(stackTemplate->GetComponent<Product>());
        container->defaultMoney = 0;
        desk->moneyContainer.Reset(container);
        engine::GameObject* t = (*w)->CreateObject("Cash Point", g);
        t->AddComponent<engine::BoxCollider>()->isTrigger = true;
        desk->trigger.Reset(t->AddComponent<PlayerTrigger>());
        engine::GameObject* fx = (*w)->CreateObject("Cash Fx", g);
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        // With no automatic start, a playing effect proves that a payment started it.
        ps->playOnAwake = false;
        desk->cashParticle.Reset(ps);
        g->SetActive(true);
        playerCollider = player->gameObject().AddComponent<engine::BoxCollider>();
        source = Tank("Source");
        w->Step();
    }

    /// A customer holding `fish` clownfish taken from the source tank.
    StubCustomer* Customer(int fish) {
        engine::GameObject* g = (*w)->CreateObject("Customer");
        auto* c = g->AddComponent<StubCustomer>();
        // Marks the buyer as in use; the recycling test takes this back to imitate its return to
        // the pool.
        c->SetIsAvailable(true);
        engine::GameObject* hand = (*w)->CreateObject("Hand", g);
        c->tank.Reset(hand->AddComponent<ShoppingTank>());
        if (fish > 0) {
            // The jumps must finish before the loop, since PopFish returns null for fish still in
            // the air. With fish = 2 the source goes from 0 to 2 and back to 0, so the next
            // customer finds it empty again.
            source->BonusFish(fish);
            Land();
            for (int i = 0; i < fish; ++i)
                c->tank->GetFish(source->PopFish());
        }
        return c;
    }
    // Calls the trigger's handler by hand, so the player counts as being at the desk wherever its
    // body stands.
    void PlayerAtDesk() { desk->trigger->OnTriggerEnter(*playerCollider); }

    std::unique_ptr<engine::GameObject> stackTemplate;
    CashierDesk* desk = nullptr;
    MoneyContainer* container = nullptr;
    FishTank* source = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
};

using CashierDesking = DeskFixture;

// One row of the table: the state before the step, and in cashes whether the whole queue is
// expected to be served.
struct CashCase {
    const char* name;
    bool firstCash;
    int queued;
    bool player;
    bool cashier;
    bool cashes;
};

class WhenTheDeskCashes : public DeskFixture, public ::testing::WithParamInterface<CashCase> {};

} // namespace

TEST_P(WhenTheDeskCashes, FollowsTheFirstFiveRuleThenThePlayerOrTheCashier) {
    const CashCase& c = GetParam();
    BrivoExtension::PreferenceStoreExtension::SetBool(CashierDesk::FIRST_CASH_KEY, c.firstCash);
    if (c.player) PlayerAtDesk();
    if (c.cashier) desk->TurnOnCashier();
    std::vector<StubCustomer*> queued;
    for (int i = 0; i < c.queued; ++i) {
        // Each buyer carries one fish at a price of 30, so five served buyers bring 150.
        queued.push_back(Customer(1));
        desk->Queue(*queued.back());
    }
    // By the end of this step the queue is either settled completely or untouched; there is no
    // case in which part of it is served.
    w->Step();
    for (StubCustomer* q : queued)
        EXPECT_EQ(q->sentHome, c.cashes ? 1 : 0);
    EXPECT_EQ(container->MoneyReceived(), c.cashes ? c.queued * clownfish->Price : 0);
    EXPECT_EQ(desk->QueuedCount(), c.cashes ? 0 : c.queued);
    // The flag ends up set only if it was set before and nothing was cashed, as the first payment
    // clears it.
    EXPECT_EQ(CashierDesk::IsFirstCash(), c.firstCash && !c.cashes);
}

// Four against five buyers pins the threshold for the player and the cashier alike. The rows with
// nobody at the desk show that a long enough queue is not sufficient, and the later rows that one
// buyer is enough once the flag is cleared.
INSTANTIATE_TEST_SUITE_P(Cases, WhenTheDeskCashes,
                         ::testing::Values(CashCase{"FirstFourWithPlayer", true, 4, true, false, false},
                                           CashCase{"FirstFiveWithPlayer", true, 5, true, false, true},
                                           CashCase{"FirstFiveNobodyAtTheDesk", true, 5, false, false, false},
                                           CashCase{"FirstFourWithCashier", true, 4, false, true, false},
                                           CashCase{"FirstFiveWithCashier", true, 5, false, true, true},
                                           CashCase{"LaterOneWithPlayer", false, 1, true, false, true},
                                           CashCase{"LaterOneWithCashier", false, 1, false, true, true},
                                           CashCase{"LaterOneAlone", false, 1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashierDesking, HandsOutQueuePlacesHeadFirstUpToTheLast) {
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(desk->CanQueue());
        // Asked before the buyer joins, so with i buyers waiting the free place is number i.
        EXPECT_EQ(desk->GetQueueSlot(), desk->queuePositions[std::size_t(i)].Get());
        StubCustomer* c = Customer(0);
        desk->Queue(*c);
        // If the second call took a place too, the slot check would fail on the next round and the
        // six places would be gone after three buyers.
        desk->Queue(*c); // joining twice holds one place
    }
    EXPECT_FALSE(desk->CanQueue());
    EXPECT_EQ(desk->GetQueueSlot(), nullptr) << "never a place beyond the last";
    EXPECT_EQ(desk->QueuedCount(), 6);
}

TEST_F(CashierDesking, APaymentPaysTheFishPriceMakesTwoPilesAndPlaysItsEffect) {
    StubCustomer* rich = Customer(2);
    StubCustomer* empty = Customer(0);
    // Cash is called directly, so neither the queue, the first-five rule nor anyone at the desk
    // plays a part.
    desk->Cash(*rich);
    desk->Cash(*empty);
    EXPECT_EQ(container->MoneyReceived(), 2 * clownfish->Price) << "the empty-handed one adds 0";
    // Both payments leave their piles, including the one worth 0: the number of piles does not
    // depend on the amount.
    EXPECT_EQ(container->ProductCount(), 2 * CashierDesk::kPilesPerPayment);
    EXPECT_EQ(rich->sentHome, 1);
    EXPECT_EQ(empty->sentHome, 1);
    EXPECT_TRUE(desk->cashParticle->IsPlaying());
    EXPECT_FALSE(CashierDesk::IsFirstCash());
}

TEST_F(CashierDesking, ABuyerRecycledWhileQueuedIsNeitherPaidNorCounted) {
    // With the first-five rule still on, the single remaining buyer would not be served and the
    // test would prove nothing.
    BrivoExtension::PreferenceStoreExtension::SetBool(CashierDesk::FIRST_CASH_KEY, false);
    StubCustomer* gone = Customer(1);
    StubCustomer* stays = Customer(1);
    desk->Queue(*gone);
    desk->Queue(*stays);
    // Recycles the head of the queue, so the desk has to get past a stale first entry to reach the
    // second buyer.
    gone->SetIsAvailable(false);
    PlayerAtDesk();
    w->Step();
    EXPECT_EQ(gone->sentHome, 0);
    EXPECT_EQ(stays->sentHome, 1);
    EXPECT_EQ(container->MoneyReceived(), clownfish->Price);
}

TEST_F(CashierDesking, AFishJumpsIntoTheHandHeldTankAtHalfSizeAndGoesBackWhole) {
    StubCustomer* c = Customer(1);
    ShoppingTank* hand = c->tank.Get();
    ASSERT_EQ(hand->Fishes().size(), 1u);
    // The pointer is used again after Clear, which works because the fish goes back to its pool
    // instead of being destroyed.
    Fish* fish = hand->Fishes()[0].Get();
    EXPECT_EQ(fish->transform().Parent(), &hand->transform());
    EXPECT_EQ(source->FishCount(), 0) << "taken out of the tank's count";
    // Parent and count change at once, but position and size only settle with the jump, so the
    // test waits 0.1 s beyond its length.
    w->StepSeconds(ShoppingTank::kJumpTime + 0.1);
    EXPECT_LT(glm::length(fish->transform().LocalPosition()), 0.01f);
    EXPECT_NEAR(fish->Transformer()->Graphic().LocalScale().x, ShoppingTank::kFishScale, 1e-3f);
    EXPECT_EQ(hand->GetTotalValue(), clownfish->Price);
    hand->Clear();
    EXPECT_TRUE(hand->Fishes().empty());
    EXPECT_FALSE(fish->IsAvailable()) << "back in its pool";
    EXPECT_NEAR(fish->Transformer()->Graphic().LocalScale().x, 1.0f, 1e-3f) << "whole again for its next use";
}
