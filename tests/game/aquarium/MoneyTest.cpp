/*
 * Checks the crediting of money piles and containers, the rest period of a money point and the
 * release of carried fish, including what remains after a restart. The fixture adds a DataManager
 * and two product templates to the tank map; the tests build a container or point, let the player
 * visit it and compare the balance or the fish held before and after. A restart goes through
 * ReloadAll, which replaces the world but keeps the saved preferences, so pointers into the old
 * world must be fetched again. The release tests step the clock between visits, because releases
 * are paced by time.
 */
#include "engine/physics/SphereCollider.h"
#include "src/aquarium/DynamicPositionProductContainer.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/MoneyGetPoint.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/aquarium/ReleaseFishPoint.h"
#include "src/data/DataManager.h"
#include "src/marine/FishManager.h"
#include "src/marine/FishPool.h"
#include "src/player/PlayerTrigger.h"
#include "tests/game/aquarium/TankFixture.h"

#include <cmath>

namespace {

// Second half of the preference keys: a key prefix followed by this id addresses the container's
// saved values, so a container rebuilt with the same id after a reload finds them again.
constexpr const char* kContainerID = "cashier";

/// The tank map plus the saved state, a money pile template that credits 100 and a money
/// container (2 rows, 3 columns, spacing 1, 5 first piles) built as its template builds it.
class MoneyFixture : public TankFixture {
protected:
    // Both templates are owned by the fixture and not created through the world, so they outlive a
    // reload and the new world can spawn from them.
    MoneyFixture() {
        pileTemplate = std::make_unique<engine::GameObject>("Money Pile");
        pileTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        auto* pile = pileTemplate->AddComponent<MoneyProduct>();
        pile->value = 100;
        stackTemplate = std::make_unique<engine::GameObject>("Money Stack");
        stackTemplate->AddComponent<Product>();
        AddManagers();
    }

    // BuildMap creates no DataManager, so it has to be added again after each reload; Coin() reads
    // the balance through it.
    void AddManagers() { (*w)->CreateObject("DataManager")->AddComponent<DataManager>(); }
    void ReloadAll() {
        Reload();
        AddManagers();
    }

    // The object stays inactive until its id, prefab and grid size are set, so that the container
    // wakes with its final configuration. The step afterwards lets it load its saved state or lay
    // its first piles, which is why callers can read counts at once.
    MoneyContainer* Container(const std::string& id = kContainerID) {
        engine::GameObject* g = (*w)->CreateObject("Money Container");
        g->SetActive(false);
        g->AddComponent<DataIdentifier>()->UniqueID = id;
        auto* c = g->AddComponent<MoneyContainer>();
        c->productPrefab.Reset(stackTemplate->GetComponent<Product>());
        c->rowCount = 2;
        c->colCount = 3;
        g->SetActive(true);
        w->Step();
        return c;
    }

    // Takes the pile from the pool, so a pile that has gone back may be handed out again as the
    // same object; Init is what makes it collectable anew.
    MoneyProduct* DropPile(const glm::vec3& at) {
        auto* pools = BrivoExtension::Common::PoolObjects::Ins();
        auto* p = pools->SpawnObject(pileTemplate->GetComponent<MoneyProduct>(), at, nullptr);
        p->Init(at, glm::vec3(0.0f));
        return p;
    }

    int Coin() { return DataManager::Ins()->Coin(); }

    std::unique_ptr<engine::GameObject> pileTemplate;
    std::unique_ptr<engine::GameObject> stackTemplate;
};

using Money = MoneyFixture;

} // namespace

TEST_F(Money, APileCreditsItsValueOnceHoweverOftenItIsCollected) {
    const int before = Coin();
    MoneyProduct* pile = DropPile({1, 0, 1});
    // Collect already credits the 100, so the direct OnPlayerCollect call that follows must add
    // nothing.
    player->Collect(pile);
    pile->OnPlayerCollect();
    EXPECT_EQ(Coin(), before + 100);
    w->StepSeconds(0.5);
    EXPECT_FALSE(pile->IsAvailable()) << "it flew into the diver and went back to its pool";

    // The same pooled object spawned again is a new pile with a new credit.
    MoneyProduct* again = DropPile({2, 0, 1});
    ASSERT_EQ(again, pile);
    player->Collect(again);
    EXPECT_EQ(Coin(), before + 200);
}

TEST_F(Money, ContainerPilesNeverCreditAndTheSumIsPaidOnce) {
    // Even a paying pile template is made inert once it sits in a container.
    MoneyContainer* c = Container();
    // The five first piles were laid from the stack template inside Container(); only the sixth,
    // generated next, comes from the template worth 100. The payout must still be exactly 250, not
    // 350.
    c->productPrefab.Reset(pileTemplate->GetComponent<MoneyProduct>());
    c->GenerateObject();
    ASSERT_EQ(c->ProductCount(), 6);
    c->AddMoney(250);
    c->AddMoney(-40);
    EXPECT_EQ(c->MoneyReceived(), 250) << "a negative sale is refused";
    const int before = Coin();
    c->OnPlayerEnter(*player);
    EXPECT_EQ(Coin(), before + 250);
    EXPECT_EQ(c->MoneyReceived(), 0);
    EXPECT_EQ(c->ProductCount(), 0);
    // The first visit emptied both the sum and the piles, so a second one has nothing left to pay.
    c->OnPlayerEnter(*player);
    EXPECT_EQ(Coin(), before + 250);
}

// Reloads twice: once with the money still uncollected, when sum and piles must return, and once
// after the payout, when both must stay at zero and the first piles must not be laid again.
TEST_F(Money, ReceivedSumSurvivesAQuitBeforeCollection) {
    MoneyContainer* c = Container();
    c->AddMoney(300);
    c->GenerateObject();
    ReloadAll();
    c = Container();
    EXPECT_EQ(c->MoneyReceived(), 300);
    EXPECT_EQ(c->ProductCount(), 6) << "five first piles and one more, no new first piles";
    const int before = Coin();
    c->OnPlayerEnter(*player);
    EXPECT_EQ(Coin(), before + 300);
    ReloadAll();
    c = Container();
    EXPECT_EQ(c->MoneyReceived(), 0);
    EXPECT_EQ(c->ProductCount(), 0);
}

// With 2 rows, 3 columns and spacing 1, the column runs along z and changes fastest, then the row
// along x, then the layer along y. Product 4 is row 1, column 1, giving (0.5, 0, 0); product 6
// starts the second layer at (-0.5, 1, -1).
TEST_F(Money, PilesLieOnTheGridAndRebuildToTheSavedCount) {
    MoneyContainer* c = Container();
    c->distanceX = c->distanceY = c->distanceZ = 1.0f;
    const glm::vec3 expected[] = {{-0.5f, 0, -1}, {-0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, -1},
                                  {0.5f, 0, 0},   {0.5f, 0, 1},  {-0.5f, 1, -1}};
    for (int n = 0; n < 7; ++n) {
        const glm::vec3 p = c->LocalGridPosition(n);
        EXPECT_NEAR(glm::distance(p, expected[n]), 0.0f, 1e-5f) << "product " << n;
    }
    c->GenerateObject();
    c->GenerateObject();
    // Five first piles and two generated ones make 7, saved as they are added and not only on
    // quitting.
    EXPECT_EQ(w->prefs().GetInt(c->ProductCountKey()), 7);
    ReloadAll();
    c = Container();
    EXPECT_EQ(c->ProductCount(), 7);
    EXPECT_TRUE(c->PopLastObjects(8).empty()) << "asking for more than is held pops nothing";
    // The refused request for 8 left all 7 in place, so taking 2 leaves 5, and the saved count
    // follows at once.
    EXPECT_EQ(c->PopLastObjects(2).size(), 2u);
    EXPECT_EQ(w->prefs().GetInt(c->ProductCountKey()), 5);
}

struct BadSave {
    const char* name;
    // Held as PrefValue rather than int so that a case can store text or a fraction where a whole
    // number is expected.
    engine::PrefValue count;
    engine::PrefValue received;
    int countRead;
    int receivedRead;
    friend void PrintTo(const BadSave& c, std::ostream* os) { *os << c.name; }
};

class BadSavedMoney : public MoneyFixture, public ::testing::WithParamInterface<BadSave> {};

// The damaged values must be in the preferences before Container() runs, since the container reads
// them while starting up.
TEST_P(BadSavedMoney, IsClampedAndThePilesNeverExceedTheGrid) {
    w->prefs().Set(std::string(ProductContainer::kProductCountKey) + kContainerID, GetParam().count);
    w->prefs().Set(std::string(MoneyContainer::kReceiveKey) + kContainerID, GetParam().received);
    // Marks the first piles as already given; otherwise five more could be added and blur the
    // count that was read.
    w->prefs().SetInt(std::string(MoneyContainer::kFirstMoneyKey) + kContainerID, 1);
    MoneyContainer* c = Container();
    EXPECT_EQ(c->ProductCount(), GetParam().countRead);
    EXPECT_LE(c->ProductCount(), c->MaxProductCount());
    EXPECT_EQ(c->MoneyReceived(), GetParam().receivedRead);
}

// Fractions are cut, not rounded: 4.7 reads as 4 and 12.9 as 12. Negative numbers and text read as
// 0. The huge count stops at 60, ten full layers of six, and the huge sum at 1,000,000,000.
INSTANTIATE_TEST_SUITE_P(Money, BadSavedMoney,
                         ::testing::Values(BadSave{"Negative", -3, -500, 0, 0},
                                           BadSave{"NotANumber", std::string("lots"), std::string("x"), 0, 0},
                                           BadSave{"Fractional", 4.7f, 12.9f, 4, 12},
                                           BadSave{"AbsurdlyLarge", 2'000'000'000, 1.0e12f, 60, 1'000'000'000},
                                           BadSave{"Sound", 9, 450, 9, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

// The graphic is a child of the point, so hiding it leaves the parent active and its countdown
// running. The level is saved before the first step, and at level 4 the reward is 200.
TEST_F(Money, MoneyPointRestsOnItsOwnObjectAndShowsAgain) {
    engine::GameObject* g = (*w)->CreateObject("Money Point");
    g->AddComponent<engine::SphereCollider>()->isTrigger = true;
    engine::GameObject* graphic = (*w)->CreateObject("Pile", g);
    auto* point = g->AddComponent<MoneyGetPoint>();
    point->graphic.Reset(graphic);
    w->prefs().SetInt("LEVEL", 4);
    w->Step();
    EXPECT_EQ(point->MoneyReward(), 200);
    EXPECT_EQ(point->Title(), "+200");
    point->GetBonus(*player);
    EXPECT_TRUE(point->IsResting());
    EXPECT_FALSE(graphic->ActiveSelf());
    EXPECT_TRUE(g->ActiveSelf()) << "the countdown's own object stays on";
    w->StepSeconds(4.0);
    // This visit comes 4.0 s into the rest and must not prolong it: 1.2 s later, at 5.2 s, the
    // point is available again.
    point->GetBonus(*player);
    EXPECT_FALSE(graphic->ActiveSelf()) << "resting: a second visit does nothing";
    w->StepSeconds(1.2);
    EXPECT_FALSE(point->IsResting());
    EXPECT_TRUE(graphic->ActiveSelf());
}

namespace {

/// Two sea areas keeping clownfish and tangs, in that priority, and a player carrying both.
class Release : public MoneyFixture {
protected:
    Release() {
        tang = std::make_shared<MarinerData>();
        tang->ID = "tang";
        // Replaces the base fixture's bag, whose lookup knows only clownfish; here any id other
        // than "tang" still resolves to clownfish.
        bag = std::make_shared<BagData>(false, [this](std::string_view id) { return id == "tang" ? tang : clownfish; });
        bag->SetCapacity(10);
        player->SetMainBag(bag);
        point = (*w)->CreateObject("Release")->AddComponent<ReleaseFishPoint>();
        point->releaseCaller.timeDelay = 0.2f;
        // The order of this list is the priority order: the clownfish manager becomes index 0 and
        // the tang manager index 1.
        for (auto& [name, data] : {std::pair{"Clownfish Sea", clownfish}, std::pair{"Tang Sea", tang}}) {
            engine::GameObject* sea = (*w)->CreateObject(name);
            sea->AddComponent<FishPool>();
            auto* m = sea->AddComponent<FishManager>();
            m->SetData(data);
            point->fishManagers.emplace_back(m);
        }
    }
    FishManager* Manager(int i) { return point->fishManagers[static_cast<std::size_t>(i)].Get(); }
    // A kind with no entry in the bag counts as 0.
    int Held(const std::shared_ptr<MarinerData>& d) {
        auto e = bag->GetBagData(d->ID);
        return e ? e->Quantity : 0;
    }

    std::shared_ptr<MarinerData> tang;
    ReleaseFishPoint* point = nullptr;
};

} // namespace

// Tang is put in the bag first, yet clownfish leaves first, so the manager list decides and not
// the order in the bag. The 0.6 s step passes the opening delay, and the later 0.3 s step passes
// the 0.2 s interval set in the fixture.
TEST_F(Release, FishGoToTheFirstManagerThatKeepsTheirKind) {
    bag->Get(tang, 1);
    bag->Get(clownfish, 1);
    point->OnPlayerEnter(*player);
    point->OnPlayerStay(*player);
    EXPECT_EQ(Held(clownfish) + Held(tang), 2) << "nothing in the first half second";
    w->StepSeconds(0.6);
    point->OnPlayerStay(*player);
    EXPECT_EQ(Held(clownfish), 0) << "the clownfish sea comes first in the list";
    EXPECT_EQ(Held(tang), 1);
    point->OnPlayerStay(*player);
    EXPECT_EQ(Held(tang), 1) << "one fish per release interval";
    w->StepSeconds(0.3);
    point->OnPlayerStay(*player);
    EXPECT_EQ(Held(tang), 0);
    EXPECT_TRUE(ReleaseFishPoint::IsReleasedFish());
    // Gives the released fish time to arrive before the managers are asked for them.
    w->StepSeconds(1.5);
    EXPECT_EQ(Manager(0)->SpawnedFishes().size(), 1u);
    EXPECT_EQ(Manager(1)->SpawnedFishes().size(), 1u);
    // The fixture's point still belongs to the old world after this, so only the static query may
    // be used here.
    ReloadAll();
    EXPECT_TRUE(ReleaseFishPoint::IsReleasedFish());
}
