/*
 * Checks a fish tank from the first carried fish to breaking, reloading and changing its model.
 * Fish go in through OnPlayerStay or BonusFish and count at once, but they can be popped only
 * after their jump, so most tests call Land before looking at the spawned fish. Saved state is
 * tested by calling Reload and making a tank of the same name. A subscription in the fixture
 * counts the static push event separately from the tank's own, because restored fish must raise
 * only the latter.
 */
#include "engine/assets/ObjectIO.h"
#include "engine/ui/Text.h"
#include "src/marine/FishPool.h"
#include "tests/game/aquarium/TankFixture.h"

namespace {

// Outlives the single test, so the fixture's constructor sets it back to 0.
int StaticPushes = 0;

} // namespace

class FishTankTest : public TankFixture {
protected:
    FishTankTest() { StaticPushes = 0; }
    // Kept as a member so that the subscription lasts as long as the test does.
    engine::Subscription countStatic_ = FishTank::OnPushFishStatic.Subscribe([] { ++StaticPushes; });
};

TEST_F(FishTankTest, NewGameTankTakesOneCarriedFishPerStayCall) {
    FishTank* tank = Tank("Tank");
    w->Step();
    EXPECT_EQ(tank->Capacity(), 5);
    EXPECT_EQ(tank->FishCount(), 0);
    // The colour tag wraps the limit alone: white while there is room, and red in the full-tank
    // test below.
    EXPECT_EQ(Label(tank)->Label(), "0/<color=#FFFFFF>5</color>");
    EXPECT_EQ(Label(tank)->Avatar(), "avatar_clownfish");
    Carry(3);
    for (int call = 1; call <= 3; ++call) {
        tank->OnPlayerStay(*player);
        EXPECT_EQ(tank->FishCount(), call);
        EXPECT_EQ(Carried(), 3 - call);
    }
    tank->OnPlayerStay(*player);
    EXPECT_EQ(tank->FishCount(), 3) << "nothing left to give";
    // The count rises as soon as a fish leaves the player, so FishCount is already 3 while no fish
    // can be taken out.
    EXPECT_FALSE(tank->CanPopFish()) << "still jumping in";
    Land();
    EXPECT_EQ(tank->SpawnedFishes().size(), 3u);
    EXPECT_EQ(StaticPushes, 3);
    for (auto& f : tank->SpawnedFishes())
        EXPECT_TRUE(tank->Pool()->IsInBound(f->transform().Position()));
    EXPECT_EQ(Label(tank)->Label(), "3/<color=#FFFFFF>5</color>");
}

struct FullCase {
    const char* name;
    bool infinite;
    int countAfter;
    int carriedAfter;
    // GoogleTest finds this function by its name and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }
};

class FullTank : public FishTankTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullTank, WarnsOnEveryStayCall) {
    FishTank* tank = Tank("Tank");
    tank->infinityCapacity = GetParam().infinite;
    w->Step();
    // Brings the tank straight to its capacity of 5, so the first stay call already meets a full
    // tank.
    tank->SetFishCount(5);
    int fullEvents = 0;
    engine::Subscription s = FishTank::OnTryPushWhenFull.Subscribe([&](FishTank& t) {
        EXPECT_EQ(&t, tank);
        ++fullEvents;
    });
    Carry(2);
    tank->OnPlayerStay(*player);
    tank->OnPlayerStay(*player);
    // The event is raised for the infinite tank too, although it goes on to take both fish: 5 + 2
    // = 7 with none left to carry, against 5 and 2 for the finite one.
    EXPECT_EQ(fullEvents, 2);
    EXPECT_EQ(Label(tank)->WarningsPlayed(), 1) << "the second warning came while the first still shook";
    EXPECT_EQ(tank->FishCount(), GetParam().countAfter);
    EXPECT_EQ(Carried(), GetParam().carriedAfter);
    // Searches for the red limit alone, as the count in front of it differs between the two cases.
    EXPECT_EQ(Label(tank)->Label().find("<color=#FF4040FF>5</color>") != std::string::npos, true);
}

INSTANTIATE_TEST_SUITE_P(Tanks, FullTank,
                         ::testing::Values(FullCase{"FiniteKeepsTheFish", false, 5, 2},
                                           FullCase{"InfiniteStillTakesThem", true, 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishTankTest, LockedTankNeverTakesFish) {
    FishTank* tank = Tank("Tank", false);
    w->Step();
    EXPECT_FALSE(tank->gameObject().ActiveSelf());
    EXPECT_FALSE(tank->CanGetFish());
    Carry(1);
    // Called directly on an inactive tank, so the refusal has to come from the tank itself.
    tank->OnPlayerStay(*player);
    EXPECT_EQ(tank->FishCount(), 0);
    EXPECT_EQ(Carried(), 1);
}

TEST_F(FishTankTest, ReloadRestoresTheCountOnceWithoutFeedingQuests) {
    FishTank* tank = Tank("Tank");
    w->Step();
    Carry(3);
    for (int i = 0; i < 3; ++i)
        tank->OnPlayerStay(*player);
    Land();
    Reload();
    // Clears the three pushes made before the reload, so whatever is counted from here on comes
    // from the restore.
    StaticPushes = 0;
    tank = Tank("Tank");
    int tankPushes = 0;
    // Subscribed before the first step, in time to hear the restored fish being pushed.
    engine::Subscription s = tank->OnPushFish.Subscribe([&] { ++tankPushes; });
    w->Step();
    // The unlock tree may ask again: the saved fish must not come twice.
    tank->SetUpUnlockState();
    // A second restore would show as more than three fish and more than three pushes.
    tank->Unlock();
    Land();
    EXPECT_EQ(tank->FishCount(), 3);
    EXPECT_EQ(tank->SpawnedFishes().size(), 3u);
    EXPECT_EQ(tankPushes, 3);
    EXPECT_EQ(StaticPushes, 0);
}

TEST_F(FishTankTest, PopFishCountsOutOnlyWhatItHandsOut) {
    FishTank* tank = Tank("Tank");
    w->Step();
    tank->BonusFish(2);
    EXPECT_EQ(tank->PopFish(), nullptr) << "both still jumping in";
    // A pop that hands out nothing must leave the count alone.
    EXPECT_EQ(tank->FishCount(), 2);
    Land();
    Fish* a = tank->PopFish();
    Fish* b = tank->PopFish();
    EXPECT_TRUE(a && b && a != b);
    EXPECT_EQ(tank->PopFish(), nullptr);
    EXPECT_EQ(tank->FishCount(), 0);
    EXPECT_FALSE(tank->CanPopFish());
}

TEST_F(FishTankTest, BreakEmptiesTheTankAndCancelsFishStillJumping) {
    FishTank* tank = Tank("Tank");
    w->Step();
    tank->BonusFish(2);
    Land();
    Carry(1);
    tank->OnPlayerStay(*player);
    ASSERT_EQ(tank->FlyingCount(), 1u);
    tank->Break();
    // Gives the cancelled jump the time it would have needed to land.
    Land();
    EXPECT_TRUE(tank->IsBroken());
    EXPECT_EQ(tank->FishCount(), 0);
    EXPECT_TRUE(tank->SpawnedFishes().empty()) << "the fish in the air must not land in a broken tank";
    EXPECT_FALSE(tank->CanPopFish());
    EXPECT_FALSE(tank->CanGetFish());
    EXPECT_TRUE(tank->TankModel()->IsBrokenShown());
    EXPECT_TRUE(Bubble(tank)->IsShown());
    tank->BonusFish(3);
    EXPECT_EQ(tank->FishCount(), 0) << "a broken tank holds nothing";

    // The broken state is saved as well: after the reload the model and the repair bubble must
    // show it without another call to Break.
    Reload();
    tank = Tank("Tank");
    w->Step();
    Land();
    EXPECT_TRUE(tank->IsBroken());
    EXPECT_EQ(tank->FishCount(), 0);
    EXPECT_TRUE(tank->SpawnedFishes().empty());
    EXPECT_TRUE(tank->TankModel()->IsBrokenShown());
    EXPECT_TRUE(Bubble(tank)->IsShown());
}

TEST_F(FishTankTest, BreakWithoutAModelChangesNothing) {
    FishTank* tank = Tank("Tank", true, false);
    w->Step();
    tank->SetFishCount(2);
    // Break is refused as a whole: the two fish stay and no bubble appears.
    tank->Break();
    EXPECT_FALSE(tank->IsBroken());
    EXPECT_EQ(tank->FishCount(), 2);
    EXPECT_FALSE(Bubble(tank)->IsShown());
}

TEST_F(FishTankTest, OwningABiggerModelRaisesEveryTanksCapacity) {
    FishTank* a = Tank("A");
    FishTank* b = Tank("B");
    FishTank* locked = Tank("Locked", false);
    w->Step();
    a->BonusFish(5);
    EXPECT_FALSE(a->CanGetFish());
    models->GetData("tank_reef")->Own();
    // Read without a step after Own, so the new capacity applies at once, and to the locked tank
    // too.
    for (FishTank* t : {a, b, locked})
        EXPECT_EQ(t->Capacity(), 8) << t->gameObject().Name();
    EXPECT_TRUE(a->CanGetFish());
    EXPECT_EQ(Label(a)->Label(), "5/<color=#FFFFFF>8</color>");
    EXPECT_EQ(Label(b)->Label(), "0/<color=#FFFFFF>8</color>");
    EXPECT_EQ(Label(locked), nullptr) << "a hidden tank shows nothing";
}

TEST_F(FishTankTest, ChangingTheModelInUseMovesTheFishIntoTheNewOne) {
    FishTank* tank = Tank("Tank");
    w->Step();
    tank->BonusFish(3);
    Land();
    // The old model and pool are kept for comparing addresses only; they are not used after the
    // change.
    engine::GameObject* oldModel = tank->ModelManager()->CurrentModel();
    FishPool* oldPool = tank->Pool();
    models->GetData("tank_reef")->Own();
    models->GetData("tank_reef")->Use();
    w->Step();
    ASSERT_NE(tank->ModelManager()->CurrentModel(), oldModel);
    EXPECT_NE(tank->Pool(), oldPool);
    ASSERT_EQ(tank->SpawnedFishes().size(), 3u);
    for (auto& f : tank->SpawnedFishes()) {
        ASSERT_TRUE(f) << "fish went down with the old model";
        EXPECT_EQ(f->Pool(), tank->Pool());
    }
    EXPECT_EQ(tank->FishCount(), 3);
}

TEST_F(FishTankTest, TankTemplateWiresModelCountAndRepairBubble) {
    engine::GameObject* g = engine::InstantiateTemplate("templates/FishTank");
    ASSERT_NE(g, nullptr);
    g->GetComponent<DataIdentifier>()->UniqueID = "idTemplateTank";
    // The key ends in the ID given above, which makes this tank count as bought. Both are in place
    // before the first step.
    w->prefs().SetInt("IS_UNLOCK_BUY_ZONEidTemplateTank", 1);
    auto* tank = g->GetComponent<FishTank>();
    tank->SetData(clownfish);
    tank->ModelManager()->modelData.asset = models; // the shipped list is the data side's to test
    w->Step();
    ASSERT_NE(tank->ModelManager()->CurrentModel(), nullptr);
    EXPECT_NE(tank->Pool(), nullptr);
    ASSERT_NE(tank->TankModel(), nullptr);
    TankCountFUI* count = Label(tank);
    ASSERT_NE(count, nullptr);
    ASSERT_NE(count->quantityText.Get(), nullptr) << "the shipped follower has its text";
    EXPECT_EQ(count->quantityText->text(), "0/<color=#FFFFFF>5</color>");
    EXPECT_FALSE(Bubble(tank)->IsShown());
    tank->Break();
    EXPECT_TRUE(Bubble(tank)->IsShown());
    // The two models are swapped, never shown together.
    EXPECT_FALSE(tank->TankModel()->normalModel->ActiveSelf());
    EXPECT_TRUE(tank->TankModel()->brokenModel->ActiveSelf());
}

TEST_F(FishTankTest, AnAbsurdSavedCountRestoresOnlyWhatTheGlassHolds) {
    // The largest 32-bit int, where adding even one fish would overflow. It is written before the
    // tank exists, under the ID that the name Tank leads to.
    w->prefs().SetInt(std::string(FishTank::kFishCountKey) + "idTank", 2147483647);
    FishTank* tank = Tank("Tank");
    w->Step();
    Land();
    EXPECT_EQ(tank->FishCount(), tank->Capacity());
    // The number of real fish is checked as well as the count, so a limited number over an
    // overfull tank would not pass.
    EXPECT_EQ(tank->SpawnedFishes().size(), std::size_t(tank->Capacity()));
}
