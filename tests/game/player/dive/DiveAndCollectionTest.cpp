/*
 * Runs diving, bag handling and money payout in a stepped test world with the data tables loaded.
 * The fixture constructor only loads the tables; building the player is left to MakePlayer, so a
 * test can first write the saved preferences that the player reads as it starts. Dives are driven
 * by hand: a test calls Dive, steps the world, then sends the animation event names that mark the
 * pick and the end. Collected creatures land in the infinity bag, while caught fish fill the main
 * bag, whose capacity decides whether the catcher runs.
 */
#include "engine/prefs/PreferenceStore.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/data/DataManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/player/bag/PlayerBags.h"
#include "src/player/catch/FishCatcher.h"
#include "src/player/dive/DeepDive.h"
#include "tests/game/marine/MarineFixture.h"

#include <string>
#include <vector>

using namespace marine_test;
using BrivoExtension::Animation::AnimationEventTrigger;
using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

namespace {

/// The shipped tables loaded, and a player with its catch volume, both bag views and the
/// relay of its model's animation events.
class PlayerFixture : public MarineFixture {
protected:
    PlayerFixture() {
        data = w->CreateObject("DataManager")->AddComponent<DataManager>();
        // Loading is spread over frames, so the world is stepped until the manager reports
        // completion. The bound of 60 frames keeps a load that never finishes from hanging the
        // run.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w.Step();
    }

    // Call once per test, after any preferences it depends on are written, because the bag is
    // sized and filled while the player starts up.
    void MakePlayer() {
        engine::GameObject* root = w->CreateObject("Player");
        // The root stays inactive until all components are added and the bag and marker references
        // are set, so nothing starts up half wired.
        root->SetActive(false);
        root->SetTag("Player");
        player = root->AddComponent<Player>();
        bags = root->AddComponent<PlayerBags>();
        dive = root->AddComponent<DeepDive>();
        catcher = w->CreateObject("Catcher", root)->AddComponent<FishCatcher>();
        normal = View("NormalBag", root);
        special = View("GlassTank", root);
        bags->normalFishbag.Reset(normal);
        bags->specialFishbag.Reset(special);
        maxMarker = w->CreateObject("Max", root);
        player->maxObject.Reset(maxMarker);
        events = w->CreateObject("Model", root)->AddComponent<AnimationEventTrigger>();
        root->SetActive(true);
        w.Step();
    }

    FishBag* View(const std::string& name, engine::GameObject* root) {
        engine::GameObject* g = w->CreateObject(name, root);
        auto* view = g->AddComponent<FishBag>();
        view->getFishPoint.Reset(w->CreateObject("Point", g));
        engine::GameObject* store = w->CreateObject("Store", g);
        store->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
        view->storePool.Reset(store->AddComponent<FishPool>());
        return view;
    }

    std::shared_ptr<MarinerData> Table(const std::string& id) { return data->AllMarinerDatas()->GetData(id); }

    // Spawns a starfish through the pool rather than creating it directly, so that a completed
    // pick can hand it back. Its position (4, -6, 2) is what the dive test later compares the
    // player's x and z with.
    StaticMariner* SeaFloorCreature() {
        auto tpl = std::make_unique<engine::GameObject>("StarfishTpl");
        tpl->SetActive(false);
        tpl->AddComponent<StaticMariner>()->SetData(Table("starfish"));
        // The world takes ownership of the template. Only the owning pointer moves, not the
        // object, so the component pointer taken here stays usable as the prefab.
        auto* prefab = w->Adopt(std::move(tpl))->GetComponent<StaticMariner>();
        auto* m = PoolObjects::Ins()->SpawnObject(prefab, glm::vec3(4, -6, 2), nullptr);
        m->SetData(Table("starfish")); // a record set in code does not survive cloning
        m->transform().SetEulerAngles({0, 30, 0});
        // Init comes last, once the record and the rotation are in place.
        m->Init();
        return m;
    }

    DataManager* data = nullptr;
    Player* player = nullptr;
    PlayerBags* bags = nullptr;
    DeepDive* dive = nullptr;
    FishCatcher* catcher = nullptr;
    FishBag* normal = nullptr;
    FishBag* special = nullptr;
    engine::GameObject* maxMarker = nullptr;
    AnimationEventTrigger* events = nullptr;
};

// One saved state and the start it should lead to. The last two fields are expectations, and the
// marker for a full bag is expected to show exactly when the catcher is off.
struct StartCase {
    const char* name;
    int bagLevel;
    const char* savedBag;
    int capacity;
    bool catcherOn;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerStart : public PlayerFixture, public ::testing::WithParamInterface<StartCase> {};

} // namespace

// The order of start-up matters here: the upgrade level must be applied before fullness is judged.
// With five saved fish and level 1 the capacity is 6, so the catcher runs; judged against the base
// capacity of 5 it would wrongly stay off.
TEST_P(PlayerStart, SizesTheBagBeforeDecidingWhetherItIsFull) {
    const StartCase c = GetParam();
    w.prefs().SetInt("UPGRADE_LEVELbag_capacity", c.bagLevel);
    // The key is written only for a non-empty text, so the other cases start without a saved bag.
    if (*c.savedBag) w.prefs().SetString("PLAYER_MAIN_BAG_DATA", c.savedBag);
    MakePlayer();
    ASSERT_TRUE(player->MainBagData());
    EXPECT_EQ(player->MainBagData()->Capacity(), c.capacity);
    EXPECT_EQ(catcher->IsActiving(), c.catcherOn);
    EXPECT_EQ(maxMarker->ActiveSelf(), !c.catcherOn);
    EXPECT_EQ(player->CurrentBag(), normal);
    EXPECT_TRUE(bags->InfinityBagData()->IsInfinityCapacity());
}

// The expected capacity is 5 plus the upgrade level: level 0 gives 5, level 1 gives 6 and level 2
// gives 7. The two saved-bag cases hold the same five fish and differ only in that level.
INSTANTIATE_TEST_SUITE_P(
    Starts, PlayerStart,
    ::testing::Values(StartCase{"NewGame", 0, "", 5, true}, StartCase{"UpgradedBag", 2, "", 7, true},
                      StartCase{"FullSavedBag", 0, R"({"Datas":[{"DataID":"clownfish","Quantity":5}]})", 5, false},
                      StartCase{"UpgradeMakesRoom", 1, R"({"Datas":[{"DataID":"clownfish","Quantity":5}]})", 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

using DiveAndCollection = PlayerFixture;

TEST_F(DiveAndCollection, ADeepDiveAddsTheCreatureOnceAndEnds) {
    MakePlayer();
    StaticMariner* star = SeaFloorCreature();
    int captures = 0, picks = 0;
    star->OnCatched([&](Mariner*) { ++captures; });
    // The comparison adds 1 for a starfish and 0 for anything else, so picks counts only the
    // expected creature.
    auto sub = DeepDive::OnDivePickMariner.Subscribe([&](const MarinerData& d) { picks += d.ID == "starfish"; });

    dive->Dive(star);
    EXPECT_TRUE(player->isDeepDiving);
    EXPECT_FALSE(catcher->IsActiving()) << "no catching on the way down";
    // After 0.3 s the player must be level with the creature at x = 4 and z = 2. Height is left
    // out, since only the horizontal approach is checked.
    w.StepSeconds(0.3);
    EXPECT_NEAR(player->transform().Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(player->transform().Position().z, 2.0f, 1e-3f);

    events->PatchEvent("DeepDivePick");
    // The repeated event must change nothing: one creature is worth 10, so a second pick would
    // show up as 20, with two picks and two captures.
    events->PatchEvent("DeepDivePick");
    EXPECT_EQ(bags->GetCollectionQuantity(*Table("starfish")), 10);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(captures, 1);
    EXPECT_FALSE(star->IsAvailable()) << "back in its pool";

    // The pick alone does not finish the dive. Catching comes back with this event, and by then
    // the collected starfish must be in the saved infinity bag.
    events->PatchEvent("EndDiving");
    EXPECT_FALSE(player->isDeepDiving);
    EXPECT_TRUE(catcher->IsActiving());
    EXPECT_EQ(w.prefs().GetString("PLAYER_INFINITY_BAG_DATA").find("starfish") != std::string::npos, true);
}

TEST_F(DiveAndCollection, ADiveWhoseEndNeverComesIsEndedByTheWatchdog) {
    MakePlayer();
    StaticMariner* star = SeaFloorCreature();
    dive->Dive(star);
    const float limit = dive->WatchdogSeconds();
    EXPECT_FLOAT_EQ(limit, dive->diveClipLength + DeepDive::kWatchdogSlack) << "the test model has no dive clip";
    // The two waits bracket the limit: 0.1 s before it the dive still runs, and 0.1 s after it the
    // watchdog has ended it.
    w.StepSeconds(limit - 0.1);
    EXPECT_TRUE(player->isDeepDiving);
    w.StepSeconds(0.2);
    EXPECT_FALSE(player->isDeepDiving);
    EXPECT_TRUE(catcher->IsActiving());
    EXPECT_TRUE(star->IsActiving()) << "never picked: it can be dived for again";
    // The watchdog must also clear the creature being collected, because the pick event sent below
    // would otherwise still add it to the bag.
    EXPECT_EQ(dive->CollectingMariner(), nullptr);
    events->PatchEvent("DeepDivePick");
    EXPECT_EQ(bags->GetCollectionQuantity(*Table("starfish")), 0) << "a late pick finds no creature";
}

TEST_F(DiveAndCollection, SpendingTakesExactlyWhatIsHeldOrNothing) {
    MakePlayer();
    auto star = Table("starfish");
    bags->Collect(star, 10);
    std::vector<int> offers;
    auto sub =
        PlayerBags::OnNeedMoreMariner.Subscribe([&](const MarinerData&, int amount) { offers.push_back(amount); });

    // Asking for 11 while holding 10 is refused as a whole, with no part taken. The shortfall is
    // 1, yet the amount offered is 10, the same quantity that one pick adds in the dive test.
    EXPECT_FALSE(bags->TrySpend(*star, 11));
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 10);
    EXPECT_EQ(offers, std::vector<int>{10}) << "the offer of one more unit opens";

    // The other form of TrySpend takes a requirement that names its record by path. It must reach
    // the same entry as the direct record above, so spending exactly 10 leaves 0.
    QuantityData<MarinerData> require;
    require.Data.path = "Datas/AllMariner#starfish";
    require.Quantity = 10;
    EXPECT_TRUE(bags->TrySpend(require));
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 0);
    ASSERT_NE(bags->InfinityBagData()->GetBagData("starfish"), nullptr) << "the emptied entry stays";
    // A kind that was never collected also reads as zero, so a quantity of 0 does not tell whether
    // an entry exists.
    EXPECT_EQ(bags->GetCollectionQuantity(*Table("conch")), 0);
}

TEST_F(DiveAndCollection, TheGlassTankRaisesCapacityOnceAndShowsTheBag) {
    MakePlayer();
    player->MainBagData()->Get(Table("clownfish"), 2);
    bags->TurnOnNormalFishBag();
    EXPECT_EQ(player->MainBagData()->Capacity(), 5) << "normal while off changes nothing";
    bags->TurnOnGlassTank();
    // The repeated call guards the bonus of 2: capacity goes from 5 to 7 and must not reach 9.
    bags->TurnOnGlassTank();
    EXPECT_EQ(player->MainBagData()->Capacity(), 7);
    EXPECT_EQ(player->CurrentBag(), special);
    EXPECT_FALSE(normal->gameObject().ActiveSelf());
    EXPECT_TRUE(special->gameObject().ActiveSelf());
    // The two fish were added while the normal view was current, so the tank has to build its
    // display from the bag data when it is switched on.
    EXPECT_EQ(special->StoredFishes().size(), 2u) << "the glass tank shows what the bag holds";
    bags->TurnOnNormalFishBag();
    // Switching back takes off the same bonus, 7 to 5, and empties the tank's display, although
    // the bag data still belongs to the player.
    EXPECT_EQ(player->MainBagData()->Capacity(), 5);
    EXPECT_TRUE(special->StoredFishes().empty());
    EXPECT_EQ(player->CurrentBag(), normal);
}

TEST_F(DiveAndCollection, ReceivedMoneyIsPaidOnceAfterTheFifthProduct) {
    auto tpl = std::make_unique<engine::GameObject>("Money");
    tpl->SetActive(false);
    tpl->AddComponent<RecylableObject>();
    bags = nullptr;
    MakePlayer();
    // This has to follow MakePlayer, which creates the bags component. The template's name, Money,
    // is the key under which the pool is counted at the end.
    bags->moneyPrefab.Reset(w->Adopt(std::move(tpl))->GetComponent<RecylableObject>());
    std::vector<std::string> order;
    auto paid =
        DataManager::OnEarnedMoney.Subscribe([&](int money) { order.push_back("pay " + std::to_string(money)); });
    // The payment is checked as a difference, so the test does not depend on the starting balance.
    const int before = data->Coin();
    bags->ReceiveMoney(1234, {10, 0, 0}, [&] { order.push_back("finish"); });
    // At 0.2 s the products are still on their way and nothing may be reported. By 1.2 s both
    // entries must be there, with the finish callback ahead of the payment.
    w.StepSeconds(0.2);
    EXPECT_TRUE(order.empty());
    w.StepSeconds(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "pay 1234"}));
    EXPECT_EQ(data->Coin(), before + 1234);
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Money"), 5u) << "five products jumped in and went back";
}

TEST_F(DiveAndCollection, StandingOnAShippedSeaFloorCreatureDivesForIt) {
    MakePlayer();
    // Unlike the other dive tests, this one starts the dive by contact, so the player needs its
    // layer and a collider. It is first parked at x = -30, away from the slot where the creature
    // appears.
    player->gameObject().SetLayer(8);
    player->gameObject().AddComponent<engine::SphereCollider>()->radius = 0.4f;
    player->transform().SetPosition({-30, 0, 0});
    engine::GameObject* tpl = engine::AssetStore::Instance().LoadTemplate("templates/SeaFloorMariner");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* g = w->CreateObject("Spawner");
    g->SetActive(false);
    auto* spawner = g->AddComponent<StaticMarinerSpawner>();
    spawner->prefab.Reset(tpl->GetComponent<StaticMariner>());
    spawner->marinerData.asset = Table("starfish");
    spawner->quantitiesByLevel = {1};
    // Equal bounds remove the randomness from the spawn delay, so the creature is sure to be out
    // within the one second stepped below.
    spawner->delayCaller.timeDelayMin = spawner->delayCaller.timeDelayMax = 0.5f;
    engine::GameObject* slot = w->CreateObject("Slot");
    slot->transform().SetPosition({6, -4, 3});
    spawner->containers.emplace_back(slot->AddComponent<StaticMarinerContainer>());
    g->SetActive(true);
    w.StepSeconds(1.0);
    ASSERT_EQ(spawner->ObjCount(), 1);
    StaticMariner* star = slot->GetComponent<StaticMarinerContainer>()->Mariner();
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(star->IsActiving());

    player->transform().SetPosition({6, -4, 3});
    // Stops at the first frame of the dive, or after 120 frames so that a dive that never starts
    // fails the assertion instead of looping forever.
    for (int i = 0; i < 120 && !player->isDeepDiving; ++i)
        w.Step();
    ASSERT_TRUE(player->isDeepDiving) << "the stand-still progress started the dive";
    EXPECT_EQ(dive->CollectingMariner(), star);
    events->PatchEvent("DeepDivePick");
    events->PatchEvent("EndDiving");
    EXPECT_EQ(bags->GetCollectionQuantity(*Table("starfish")), 10);
    // The pick must reach the spawner and its container as well, so that the count drops and the
    // slot is free for another creature.
    EXPECT_EQ(spawner->ObjCount(), 0);
    EXPECT_FALSE(slot->GetComponent<StaticMarinerContainer>()->HasMariner());
}
