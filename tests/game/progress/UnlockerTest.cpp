/*
 * Checks the components that unlock features once a condition is met, and the data records that
 * hand ownership along a chain. For the components, a test creates features, points an unlocker at
 * them, sets the condition and steps the world; it then raises the matching DataManager event or
 * unlocks the condition feature. The record tests need no components: they link records through
 * their two lists and call Own on the first. What they share is the interest in order and in each
 * unlock or change of ownership happening once.
 */
#include "src/data/DataManager.h"
#include "src/data/LockedFeatureData.h"
#include "src/progress/FeatureConditionUnlocker.h"
#include "src/progress/LevelConditionUnlocker.h"
#include "src/progress/MoneyEarnConditionUnlocker.h"
#include "tests/game/progress/ProgressFixture.h"

#include <memory>

namespace {

class Unlockers : public ProgressFixture {
protected:
    // Returns the unlocker so that the caller can set its condition, which has to happen before
    // the next step because a condition may be tested at start. It fits types with
    // needUnlockFeature and featureToUnlock; the money unlocker has a single feature field
    // instead, so its tests build it by hand.
    template <class T> T* Unlocker(LockedFeature* need, std::vector<LockedFeature*> more = {}) {
        auto* u = w->CreateObject("Unlocker")->AddComponent<T>();
        u->needUnlockFeature.Reset(need);
        for (auto* f : more)
            u->featureToUnlock.emplace_back(f);
        return u;
    }
};

struct LevelCase {
    const char* name;
    int levelAtStart;
    int levelToUnlock;
    bool unlockedAtStart;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelUnlock : public Unlockers, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUnlock, UnlocksWhenTheLevelIsReachedAtStartOrOnLevelUp) {
    const LevelCase& c = GetParam();
    // Written before the first step, so that the check at start sees this level.
    w.prefs().SetInt("LEVEL", c.levelAtStart);
    auto* tank = Feature("Tank");
    auto* zone = Feature("Zone");
    Unlocker<LevelConditionUnlocker>(tank, {zone})->levelToUnlock = c.levelToUnlock;
    w.Step();
    EXPECT_EQ(tank->IsUnlocked(), c.unlockedAtStart);
    EXPECT_EQ(zone->IsUnlocked(), c.unlockedAtStart);

    // In the case "Passed" this lowers the level from 5 to 3, and the features must stay unlocked.
    // The preference is written directly, so the event is raised by hand.
    w.prefs().SetInt("LEVEL", c.levelToUnlock);
    DataManager::OnLevelUp();
    EXPECT_TRUE(tank->IsUnlocked() && zone->IsUnlocked());
    EXPECT_TRUE(Shown(tank) && Shown(zone));
}

// The level must be equal to or above the threshold: 2 against 3 stays locked, 3 and 5 against 3
// unlock at start, and 0 against 0 counts as reached.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUnlock,
                         ::testing::Values(LevelCase{"Below", 2, 3, false}, LevelCase{"Reached", 3, 3, true},
                                           LevelCase{"Passed", 5, 3, true}, LevelCase{"LevelZero", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unlockers, LevelUnlockerStopsListeningWhenDestroyed) {
    auto* tank = Feature("Tank");
    auto* u = Unlocker<LevelConditionUnlocker>(tank);
    u->levelToUnlock = 1;
    w.Step();
    w->Destroy(&u->gameObject());
    // Lets the removal finish before the event is raised.
    w.Step();
    // Level 1 meets the threshold, so the tank can stay locked only if the destroyed unlocker no
    // longer reacts.
    w.prefs().SetInt("LEVEL", 1);
    DataManager::OnLevelUp();
    EXPECT_FALSE(tank->IsUnlocked());
}

TEST_F(Unlockers, MoneyEarnedUnlocksOnlyAtTheNextChangeOfCoins) {
    // 500 is already above the threshold of 300 at start. Unlike the level unlocker, this one
    // waits for a coin event before it compares.
    w.prefs().SetInt("TOTAL_COIN_EARN", 500);
    auto* tank = Feature("Tank");
    auto* u = w->CreateObject("Unlocker")->AddComponent<MoneyEarnConditionUnlocker>();
    u->feature.Reset(tank);
    u->moneyEarnToUnlock = 300;
    w.Step();
    EXPECT_FALSE(tank->IsUnlocked());

    DataManager::OnCoinChange();
    EXPECT_TRUE(tank->IsUnlocked());
    EXPECT_TRUE(Shown(tank));
    // The condition still holds on the second event, but the list below must have one entry: the
    // unlock may not be logged twice.
    DataManager::OnCoinChange();
    EXPECT_EQ(events, std::vector<std::string>{"unlock_featureTank"});
}

TEST_F(Unlockers, MoneyBelowTheThresholdKeepsTheFeatureLocked) {
    // One below the threshold stays locked and exactly 300 unlocks, so the comparison includes the
    // threshold itself.
    w.prefs().SetInt("TOTAL_COIN_EARN", 299);
    auto* tank = Feature("Tank");
    auto* u = w->CreateObject("Unlocker")->AddComponent<MoneyEarnConditionUnlocker>();
    u->feature.Reset(tank);
    u->moneyEarnToUnlock = 300;
    w.Step();
    DataManager::OnCoinChange();
    EXPECT_FALSE(tank->IsUnlocked());
    w.prefs().SetInt("TOTAL_COIN_EARN", 300);
    DataManager::OnCoinChange();
    EXPECT_TRUE(tank->IsUnlocked());
}

TEST_F(Unlockers, AnotherFeatureUnlocksItsFollowers) {
    auto* door = Feature("Door");
    auto* tank = Feature("Tank");
    auto* zone = Feature("Zone");
    // The door is the condition, the tank the main target and the zone an extra one. The events
    // below come in that order.
    Unlocker<FeatureConditionUnlocker>(tank, {zone})->conditionFeature.Reset(door);
    w.Step();
    EXPECT_FALSE(tank->IsUnlocked());

    door->Unlock();
    EXPECT_TRUE(tank->IsUnlocked() && zone->IsUnlocked());
    EXPECT_EQ(events, (std::vector<std::string>{"unlock_featureDoor", "unlock_featureTank", "unlock_featureZone"}));
}

TEST_F(Unlockers, AlreadyUnlockedConditionUnlocksAtStart) {
    // The door is unlocked before the world starts, and no Unlock call follows. An unlocker that
    // only listened for the event would miss it, so it must also look at the state at start.
    Save("Door", 1);
    auto* door = Feature("Door");
    auto* tank = Feature("Tank");
    Unlocker<FeatureConditionUnlocker>(tank)->conditionFeature.Reset(door);
    w.Step();
    EXPECT_TRUE(tank->IsUnlocked());
    EXPECT_TRUE(Shown(tank));
}

class FeatureDataOwn : public ::testing::Test {
protected:
    std::shared_ptr<LockedFeatureData> Data(const std::string& id) {
        auto d = std::make_shared<LockedFeatureData>();
        d->ID = id;
        d->Name = id;
        return d;
    }
    // The list holds shared pointers, so linked records keep each other alive. A test that links
    // them in a ring has to clear the lists at its end.
    static void Link(std::vector<engine::AssetRef<LockedFeatureData>>& list, std::shared_ptr<LockedFeatureData> d) {
        list.push_back({"Datas/Models#" + d->ID, d});
    }
    engine::test::TestWorld w;
};

TEST_F(FeatureDataOwn, UnlocksTheUnlockListAndOwnsTheOwnList) {
    auto model = Data("model");
    auto shown = Data("shown");
    auto given = Data("given");
    // The two lists differ in strength: a record in NextFeatureUnlock becomes unlocked but not
    // owned, while one in NextFeatureOwn becomes both.
    Link(model->NextFeatureUnlock, shown);
    Link(model->NextFeatureOwn, given);
    model->Own();
    EXPECT_TRUE(model->IsOwned());
    EXPECT_TRUE(shown->IsUnlocked());
    EXPECT_FALSE(shown->IsOwned());
    EXPECT_TRUE(given->IsUnlocked() && given->IsOwned());
}

TEST_F(FeatureDataOwn, ACycleInTheDataEndsAndEachRecordIsOwnedOnce) {
    auto a = Data("a");
    auto b = Data("b");
    Link(a->NextFeatureOwn, b);
    Link(b->NextFeatureOwn, a);
    Link(b->NextFeatureUnlock, a);
    std::vector<std::string> owned;
    // The event is static and so shared by the records; one subscription hears both, and the ID
    // tells them apart.
    engine::Subscription s = LockedFeatureData::OnChangeOwnedState.Subscribe([&](LockedFeatureData& d) {
        // Raised once the record's whole chain is done.
        EXPECT_TRUE(a->IsOwned() && b->IsOwned());
        owned.push_back(d.ID);
    });
    a->Own();
    // Owning a reaches b before a is finished, so b reports first. The links from b back to a must
    // neither start the chain again nor report a second time.
    EXPECT_EQ(owned, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(a->IsUnlocked() && b->IsUnlocked());
    b->NextFeatureOwn.clear(); // break the shared_ptr cycle
    b->NextFeatureUnlock.clear();
}

} // namespace
