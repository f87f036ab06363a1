/*
 * Checks how bags and refilling items keep their numbers through use, saving and loading. The bag
 * tests write text to an in-memory preference store, load it through SetSaveKeyAndLoad and compare
 * contents, total count and backup text. The refill tests fix the clock, so elapsed time is exact,
 * and compare the quantity, the moved period start and the seconds left. Both groups need their
 * TestWorld first, since it supplies the store they read and write. The remaining test covers
 * price lists made of several amounts.
 */
#include "src/player/bag/BagData.h"
#include "engine/assets/Json.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/player/bag/LimitedInventory.h"
#include "src/player/bag/TemporaryInventory.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "PLAYER_MAIN_BAG_DATA";

/// Bags over an in-memory store, with three known creature kinds.
class BagFixture : public ::testing::Test {
protected:
    // The lookup passed to a bag reads this map, so a kind missing here is unknown to the bag when
    // it loads.
    BagFixture() {
        for (const char* id : {"clownfish", "blue_tang", "starfish"}) {
            auto d = std::make_shared<MarinerData>();
            d->ID = id;
            kinds[id] = d;
        }
    }
    std::shared_ptr<BagData> Bag(bool infinity = false) {
        // The lookup captures the fixture, so a bag must not be used after its test has ended. An
        // unknown id gives null, which lets the loading cases exercise a kind that no longer
        // exists.
        return std::make_shared<BagData>(infinity, [this](std::string_view id) -> std::shared_ptr<MarinerData> {
            auto it = kinds.find(std::string(id));
            return it == kinds.end() ? nullptr : it->second;
        });
    }
    std::shared_ptr<BagData> Loaded(const std::string& text) {
        // The text must be in the store before the key is set, because setting the key is what
        // loads it.
        w.prefs().SetString(kKey, text);
        auto b = Bag();
        b->SetSaveKeyAndLoad(kKey);
        return b;
    }
    // Keyed by id, so order is lost and a repeated entry would overwrite the earlier one. Unmerged
    // duplicates of 1 and 2 would therefore show 2, not the expected 3.
    static std::map<std::string, int> Contents(const BagData& b) {
        std::map<std::string, int> out;
        for (const auto& e : b.ValueList())
            out[e->DataID] = e->Quantity;
        return out;
    }

    engine::test::TestWorld w;
    std::map<std::string, std::shared_ptr<MarinerData>> kinds;
};

} // namespace

using BagSaving = BagFixture;

TEST_F(BagSaving, SavedTextRoundTripsKeepingOrderAndEmptiedKinds) {
    auto bag = Bag();
    bag->SetSaveKeyAndLoad(kKey);
    bag->Get(kinds["blue_tang"], 2);
    bag->Get(kinds["clownfish"], 3);
    // Takes the whole stock of the first kind, leaving an entry of quantity 0 at index 0.
    ASSERT_TRUE(bag->TryPop("blue_tang", 2));
    bag->Get(kinds["starfish"], 1);

    const engine::Json saved = engine::Json::parse(w.prefs().GetString(kKey));
    ASSERT_EQ(saved["Datas"].size(), 3u);
    EXPECT_EQ(saved["Datas"][0]["DataID"], "blue_tang");
    EXPECT_EQ(saved["Datas"][0]["Quantity"], 0) << "an emptied kind keeps its place";

    int countEvents = 0;
    auto reloaded = Bag();
    // Subscribed before the load, since a listener added afterwards could not tell whether loading
    // had raised the event.
    auto sub = reloaded->OnChangeGetCount.Subscribe([&](int) { ++countEvents; });
    reloaded->SetSaveKeyAndLoad(kKey);
    EXPECT_EQ(countEvents, 0) << "loading sets the count quietly";
    // The emptied kind adds nothing: 0 + 3 + 1 = 4.
    EXPECT_EQ(reloaded->GetCount(), 4);
    ASSERT_EQ(reloaded->ValueList().size(), 3u);
    EXPECT_EQ(reloaded->ValueList()[0]->DataID, "blue_tang");
    reloaded->Get(kinds["blue_tang"], 1);
    EXPECT_EQ(reloaded->ValueList()[0]->Quantity, 1) << "adding again continues the old entry";
    EXPECT_EQ(reloaded->ValueList().size(), 3u);
}

namespace {

// One saved text with the contents and total it must load as. When backedUp is set, the same text
// must also be found unchanged under the backup key.
struct LoadCase {
    const char* name;
    const char* text;
    std::map<std::string, int> contents;
    int count;
    bool backedUp;
};
// GoogleTest picks this up by argument lookup and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class BagLoading : public BagFixture, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

TEST_P(BagLoading, ReadsWhatItCanAndKeepsTheRest) {
    const LoadCase c = GetParam();
    auto bag = Loaded(c.text);
    EXPECT_EQ(Contents(*bag), c.contents);
    EXPECT_EQ(bag->GetCount(), c.count);
    const std::string backup = BrivoExtension::PreferenceStoreExtension::BackupKey(kKey);
    // Text that cannot be read as a list is kept whole under the backup key; for the other cases
    // that key must stay empty. An unknown kind or a negative quantity alone does not cause a
    // backup.
    EXPECT_EQ(w.prefs().GetString(backup), c.backedUp ? std::string(c.text) : std::string());
    bag->Get(kinds["clownfish"], 1);
    EXPECT_EQ(bag->GetCount(), c.count + 1) << "a damaged save does not block catching";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BagLoading,
    ::testing::Values(
        LoadCase{"Empty", "", {}, 0, false},
        LoadCase{
            "WithEngineRecordField",
            R"({"Datas":[{"Data":{"ID":"x"},"DataID":"clownfish","Quantity":2},{"DataID":"starfish","Quantity":0}]})",
            {{"clownfish", 2}, {"starfish", 0}},
            2,
            false},
        LoadCase{"UnknownKindSkipped",
                 R"({"Datas":[{"DataID":"kraken","Quantity":7},{"DataID":"clownfish","Quantity":1}]})",
                 {{"clownfish", 1}},
                 1,
                 false},
        LoadCase{"DuplicatesMerge",
                 R"({"Datas":[{"DataID":"clownfish","Quantity":1},{"DataID":"clownfish","Quantity":2}]})",
                 {{"clownfish", 3}},
                 3,
                 false},
        LoadCase{"NegativeQuantityReadAsZero",
                 R"({"Datas":[{"DataID":"clownfish","Quantity":-4}]})",
                 {{"clownfish", 0}},
                 0,
                 false},
        LoadCase{"Unparseable", R"({"Datas":[{"DataID":)", {}, 0, true},
        LoadCase{"NotAList", R"({"Datas":5})", {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BagSaving, CapacityEdgeAndPopFirstSkippingEmptyKinds) {
    auto bag = Bag();
    // The limit applies to the total over all kinds: 1 + 3 = 4 leaves room for one, and the next
    // fish brings it to 5.
    bag->SetCapacity(5);
    bag->Get(kinds["clownfish"], 1);
    bag->Get(kinds["blue_tang"], 3);
    std::vector<bool> ability;
    // Subscribed at 4 of 5, so the one event expected is the change from having room to being
    // full.
    auto sub = bag->OnChangeAbility.Subscribe([&](bool can) { ability.push_back(can); });
    EXPECT_TRUE(bag->CanGet());
    bag->Get(kinds["blue_tang"], 1);
    EXPECT_FALSE(bag->CanGet());
    EXPECT_EQ(ability, std::vector<bool>{false});

    ASSERT_TRUE(bag->TryPop(*kinds["clownfish"], 1));
    EXPECT_FALSE(bag->TryPop(*kinds["clownfish"], 1)) << "too few: nothing changes";
    EXPECT_FALSE(bag->TryPop(*kinds["blue_tang"], -2)) << "a negative spend would add";
    EXPECT_EQ(bag->Get(kinds["blue_tang"], -2), nullptr);
    // The clownfish entry is still first but holds 0, so the pop falls through to blue_tang, whose
    // 4 become 3.
    EXPECT_EQ(bag->PopFirst(), kinds["blue_tang"]) << "the emptied first kind is skipped";
    EXPECT_EQ(bag->GetCount(), 3);
    EXPECT_TRUE(Bag(true)->CanGet()) << "an unlimited bag always takes more";
}

namespace {

// One refill situation with a cap of 5 and a period of 60 seconds. The item starts belowMax units
// under the cap, and its period began elapsed seconds ago; a negative value puts the start in the
// future. startMoves and returned are in seconds, the latter being the wait until the next unit.
struct RefillCase {
    const char* name;
    int belowMax;
    double elapsed;
    int added;
    double startMoves;
    int returned;
};
void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.name;
}

class Refill : public ::testing::TestWithParam<RefillCase> {
protected:
    Refill() {
        const engine::DateTime now = engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);
        engine::Calendar::SetFixedUtc(&now);
        item.ID = "heart";
        item.MaxQuantity = 5;
        item.TimeRefill = 60;
    }
    // The fixed time is set through a static call and would otherwise carry over into later tests.
    ~Refill() override { engine::Calendar::SetFixedUtc(nullptr); }

    engine::test::TestWorld w;
    LimitedInventory item;
};

} // namespace

TEST_P(Refill, AddsWholeUnitsAndMovesThePeriodStart) {
    const RefillCase c = GetParam();
    item.SetQuantity(item.MaxQuantity - c.belowMax);
    const engine::DateTime start = engine::Calendar::Now().AddSeconds(-c.elapsed);
    item.SetTimeStartCountDownHeart(start);
    EXPECT_EQ(item.Refill(), c.returned);
    EXPECT_EQ(item.Quantity(), item.MaxQuantity - c.belowMax + c.added);
    // The start moves by whole periods and not to the present, so time already waited towards the
    // next unit is kept. A tolerance is needed because the seconds are floating point.
    EXPECT_NEAR(item.TimeStartCountDownHeart().SecondsSince(start), c.startMoves, 1e-3);
}

// With 150 seconds elapsed, two periods of 60 are due: the start moves 120, 30 seconds are left
// over and 60 - 30 = 30 remain to wait. The capped case moves the start just as far although it
// has room for one unit. At 59 seconds nothing is added and 1 second remains, while a start in the
// future waits one full period.
INSTANTIATE_TEST_SUITE_P(Cases, Refill,
                         ::testing::Values(RefillCase{"TwoUnitsDue", 2, 150, 2, 120, 30},
                                           RefillCase{"CappedAtMax", 1, 150, 1, 120, 30},
                                           RefillCase{"NothingDueYet", 3, 59, 0, 0, 1},
                                           RefillCase{"StartInTheFuture", 2, -30, 0, 0, 60},
                                           RefillCase{"FullReturnsZero", 0, 500, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs without a parameter although the fixture is parameterised, so it must not call GetParam.
TEST_F(Refill, ConsumingFromTheCapStartsAFreshPeriodSavedInTheFixedForm) {
    item.SetQuantity(5);
    // An hour holds 60 periods, so if consuming left this start in place, the Refill below would
    // fill the item again straight away.
    item.SetTimeStartCountDownHeart(engine::Calendar::Now().AddSeconds(-3600));
    ASSERT_TRUE(item.TryConsume(1));
    const std::string saved = w.prefs().GetString("TIME_START_COUNT_DOWN_KEYheart");
    EXPECT_EQ(saved, engine::Calendar::Now().ToIso());
    EXPECT_EQ(item.Refill(), 60) << "an hour-old start would have refilled at once";
    EXPECT_EQ(item.Quantity(), 4);

    ASSERT_TRUE(item.TryConsume(1));
    EXPECT_EQ(w.prefs().GetString("TIME_START_COUNT_DOWN_KEYheart"), saved) << "below the cap the period runs on";
    // With 3 held, a request for 4 is refused whole; no part of it is taken.
    EXPECT_FALSE(item.TryConsume(4));
    EXPECT_EQ(item.Quantity(), 3);
}

TEST_F(Refill, ReadsOlderDateTextAndFallsBackToNow) {
    engine::DateTime d;
    // The month comes first, so 3/1 is the first of March, and the AM or PM mark decides the hour:
    // 1:05:09 PM becomes 13:05:09.
    ASSERT_TRUE(LimitedInventory::ParseDate("3/1/2026 11:58:00 AM", d));
    EXPECT_EQ(d.ToIso(), "2026-03-01T11:58:00");
    ASSERT_TRUE(LimitedInventory::ParseDate("3/1/2026 1:05:09 PM", d));
    EXPECT_EQ(d.ToIso(), "2026-03-01T13:05:09");
    w.prefs().SetString("TIME_START_COUNT_DOWN_KEYheart", "yesterday-ish");
    EXPECT_EQ(item.TimeStartCountDownHeart(), engine::Calendar::Now());
}

TEST(TemporaryInventoryTest, ListsAskEveryAmount) {
    engine::test::TestWorld w;
    auto gem = std::make_shared<InventoryData>();
    gem->ID = "gem";
    gem->defaultQuantity = 2;
    ListTemporaryInventory none;
    EXPECT_TRUE(none.HasEnoughQuantities());
    ListTemporaryInventory price;
    // Both amounts refer to the same gem, of which 2 are held: the 1 can be paid and the 3 cannot.
    price.Temporaries.resize(2);
    price.Temporaries[0].Data.asset = gem;
    price.Temporaries[0].Quantity = 1;
    price.Temporaries[1].Data.asset = gem;
    price.Temporaries[1].Quantity = 3;
    EXPECT_FALSE(price.HasEnoughQuantities());
    EXPECT_EQ(price.GetNotEnoughInventory(), gem.get());
    // Amounts are taken one by one. The first leaves 2 - 1 = 1, and the second asks for 3, finds
    // too few and is passed over.
    price.SubtractQuantity();
    EXPECT_EQ(gem->Quantity(), 1) << "only the amounts that are held are taken";
}

TEST_F(BagSaving, ADeeplyNestedSaveIsKeptAsideInsteadOfOverflowingTheStack) {
    // The brackets are never closed, so this is invalid text as well as deep nesting. A parser
    // that recursed once per bracket would need 90000 stack frames before reaching the end.
    const std::string deep = "{\"Datas\":" + std::string(90000, '[');
    auto bag = Loaded(deep);
    EXPECT_EQ(bag->GetCount(), 0);
    EXPECT_EQ(w.prefs().GetString(BrivoExtension::PreferenceStoreExtension::BackupKey(kKey)), deep);
}

TEST_F(BagSaving, SavedCountsAreHeldToTheCapacityWithoutOverflow) {
    w.prefs().SetString(
        kKey, R"({"Datas":[{"DataID":"clownfish","Quantity":2147483647},{"DataID":"clownfish","Quantity":2147483647},
                           {"DataID":"blue_tang","Quantity":99999999999}]})");
    auto bag = Bag();
    // The capacity must be set before loading for the saved counts to be held to it. Two
    // quantities of 2147483647 would overflow a 32-bit sum, and 99999999999 does not fit in such
    // an integer at all. Entries are served in order: clownfish takes all 5 places and blue_tang
    // keeps an entry of 0.
    bag->SetCapacity(5);
    bag->SetSaveKeyAndLoad(kKey);
    EXPECT_EQ(bag->GetCount(), 5);
    EXPECT_EQ(Contents(*bag), (std::map<std::string, int>{{"clownfish", 5}, {"blue_tang", 0}}));
}
