/*
 * Checks how a feature picks its state at start, saves an unlock and passes it on to its
 * dependants. A test writes preferences, creates features, links parents to dependants, and only
 * then steps the world, so that values and links are in place when the features start. After that
 * it calls Unlock and reads the result from saved keys, object visibility, raised events and
 * logged analytics names. Reload cases copy a snapshot of the preferences into a second world, so
 * nothing but saved values carries over.
 */
#include "src/progress/AquariumArea.h"
#include "tests/game/progress/ProgressFixture.h"

#include <algorithm>
#include <functional>

namespace {

// The saved value and the default flag go in, the expected state comes out. The name also becomes
// the suffix of the generated test, so it must be unique and use only characters gtest allows
// there.
struct SavedCase {
    const char* name;
    bool defaultUnlocked;
    int saved; // -1: nothing saved
    bool unlocked;
};
// gtest finds this overload through the argument's namespace and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SavedCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedState : public ProgressFixture, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedState, DecidesWhetherTheFeatureIsShownAtStart) {
    const SavedCase& c = GetParam();
    // Zero is a real saved value, so only a negative one leaves the key absent. The case "Zero"
    // depends on this: its stored 0 has to beat a default of true.
    if (c.saved >= 0) Save("Tank", c.saved);
    auto* f = Feature("Tank");
    // Set before the first step, so that the feature's start already sees the flag.
    f->defaultUnlocked = c.defaultUnlocked;
    w.Step();
    EXPECT_EQ(f->IsUnlocked(), c.unlocked);
    EXPECT_EQ(Shown(f), c.unlocked);
}

// Only a saved 1 reads as unlocked; 2 is locked with either default. The default therefore counts
// only when nothing is saved.
INSTANTIATE_TEST_SUITE_P(Values, SavedState,
                         ::testing::Values(SavedCase{"NothingSavedLocked", false, -1, false},
                                           SavedCase{"NothingSavedDefaultUnlocked", true, -1, true},
                                           SavedCase{"One", false, 1, true}, SavedCase{"Zero", true, 0, false},
                                           SavedCase{"TwoReadsLocked", false, 2, false},
                                           SavedCase{"TwoOverridesDefault", true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using LockedFeatures = ProgressFixture;

TEST_F(LockedFeatures, UnlockSavesShowsAndUnlocksTheDependantsInOrder) {
    auto* a = Feature("A");
    auto* b = Feature("B");
    auto* c = Feature("C");
    Depends(a, {b, c});
    std::vector<std::string> order;
    engine::Subscription sa = a->OnUnlock.Subscribe([&] { order.push_back("A"); });
    engine::Subscription sb = b->OnUnlock.Subscribe([&] { order.push_back("B"); });
    engine::Subscription sc = c->OnUnlock.Subscribe([&] { order.push_back("C"); });
    w.Step();
    // Guards the checks below: if B were visible already, seeing it after the unlock would prove
    // nothing.
    ASSERT_FALSE(Shown(b));

    a->Unlock();

    // The key is a fixed prefix joined to the identifier, and the fixture makes the identifier
    // from "id" and the name, hence the ending "idA".
    EXPECT_EQ(w.prefs().GetInt("IS_UNLOCK_BUY_ZONEidA"), 1);
    EXPECT_TRUE(Shown(a) && Shown(b) && Shown(c));
    EXPECT_TRUE(b->IsUnlocked() && c->IsUnlocked());
    // Dependants finish before their parent announces its own unlock.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
    // Analytics run parent first, the reverse of OnUnlock: A is logged before it unlocks B and C,
    // but raises its own event after them.
    EXPECT_EQ(events, (std::vector<std::string>{"unlock_featureA", "unlock_featureB", "unlock_featureC"}));
}

TEST_F(LockedFeatures, UnlockingAgainDoesNothingFurther) {
    // A and B load as unlocked while C stays locked. An unlocked parent does not unlock its
    // dependants at start, which is why C can still turn up in the events at the end.
    Save("A", 1);
    Save("B", 1);
    auto* a = Feature("A");
    auto* b = Feature("B");
    auto* c = Feature("C");
    Depends(a, {b, c});
    w.Step();
    int setUps = 0, unlocks = 0;
    // Both counters are attached after the first step, so the set-up done while loading is not
    // counted.
    engine::Subscription s1 = b->OnSetUnlockState.Subscribe([&] { ++setUps; });
    engine::Subscription s2 = b->OnUnlock.Subscribe([&] { ++unlocks; });

    a->Unlock(); // already unlocked: nothing
    a->Unlock();
    b->TryUnlock();
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(setUps + unlocks, 0);

    // A fresh unlock of the parent still skips the dependant that already was unlocked.
    w.prefs().SetInt("IS_UNLOCK_BUY_ZONEidA", 0);
    // Writing 0 to the key was enough to make A unlock afresh, so the check for "already unlocked"
    // goes by the saved value and not by a copy taken at start.
    a->Unlock();
    EXPECT_EQ(events, (std::vector<std::string>{"unlock_featureA", "unlock_featureC"}));
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(c->IsUnlocked());
}

TEST_F(LockedFeatures, FeaturesWithoutAnIdDoNotShareOneSavedKey) {
    // Built without the Feature helper, so that neither object gets a DataIdentifier and there is
    // no id to add to the key.
    auto* a = w->CreateObject("A")->AddComponent<LockedFeature>();
    auto* b = w->CreateObject("B")->AddComponent<LockedFeature>();
    w.Step();
    a->Unlock();
    EXPECT_TRUE(a->IsUnlocked());
    EXPECT_FALSE(b->IsUnlocked());
    // The bare prefix must not be written: B would read the same key and count as unlocked along
    // with A.
    EXPECT_FALSE(w.prefs().HasKey("IS_UNLOCK_BUY_ZONE"));
}

TEST_F(LockedFeatures, SetUpRunsOncePerLoadWhateverAsksForIt) {
    for (const char* n : {"A", "B", "C"})
        Save(n, 1);
    auto* a = Feature("A");
    auto* b = Feature("B");
    auto* c = Feature("C");
    // C is unlocked itself and has two unlocked parents, so its own start, A and B can each ask
    // for its set-up. The count must still be 1.
    Depends(a, {c});
    Depends(b, {c});
    int setUps = 0;
    engine::Subscription s = c->OnSetUnlockState.Subscribe([&] { ++setUps; });
    w.Step(3);
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(c->IsSetUp());
}

TEST_F(LockedFeatures, CyclesInTheTreeEnd) {
    auto* a = Feature("A");
    auto* b = Feature("B");
    // A lists itself as well as B, and B lists A back, which covers a self-link and a loop of two.
    // Without a stop the walk would never return; two events in total show that each feature
    // unlocked once.
    Depends(a, {b, a});
    Depends(b, {a});
    w.Step();
    a->Unlock();
    EXPECT_TRUE(a->IsUnlocked() && b->IsUnlocked());
    EXPECT_EQ(events.size(), 2u);
}

class StartOrder : public ProgressFixture, public ::testing::WithParamInterface<bool> {};

// The zone is locked itself; only its unlocked predecessor's set-up shows it.
TEST_P(StartOrder, ZoneOfAnUnlockedPredecessorIsShown) {
    const bool zoneFirst = GetParam();
    Save("Tank", 1);
    ShowOnSetUpFeature* zone = nullptr;
    LockedFeature* tank = nullptr;
    // The parameter swaps only the order of creation. The zone must end up visible whether its own
    // start, which hides a locked feature, runs before or after the predecessor's set-up.
    if (zoneFirst) zone = Feature<ShowOnSetUpFeature>("Zone");
    tank = Feature("Tank");
    if (!zoneFirst) zone = Feature<ShowOnSetUpFeature>("Zone");
    Depends(tank, {zone});
    w.Step(2);
    EXPECT_TRUE(Shown(zone));
    // Visible yet still locked: the visibility comes from the set-up override, not from a saved
    // unlock.
    EXPECT_FALSE(zone->IsUnlocked());
}

INSTANTIATE_TEST_SUITE_P(Orders, StartOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ZoneStartsFirst" : "PredecessorStartsFirst"; });

TEST_F(LockedFeatures, ShownStateSurvivesAReloadInAnyStartOrder) {
    // Zone1 stays locked: only Root's set-up shows it. Tank2 would be bought at Zone2.
    const std::vector<std::string> names{"Root", "Zone1", "Tank1", "Zone2", "Tank2"};
    // Creates the features in the order given, then links them by name, so the tree stays the same
    // whatever the order. A null world means the fixture's own.
    auto build = [&](const std::vector<std::string>& order, engine::test::TestWorld* in) {
        std::map<std::string, LockedFeature*> f;
        for (auto& n : order)
            f[n] = n.starts_with("Zone") ? Feature<ShowOnSetUpFeature>(n, in) : Feature(n, in);
        // Root is unlocked by its flag and not by a call to Unlock, so the flag has to be set
        // again in each world.
        f["Root"]->defaultUnlocked = true;
        Depends(f["Root"], {f["Zone1"]});
        Depends(f["Tank1"], {f["Zone2"]});
        return f;
    };
    {
        auto f = build(names, nullptr);
        w.Step();
        f["Tank1"]->Unlock();
    }
    // Tank1 and Zone2 are in here as unlocked, because the unlock reached the dependant too. Zone1
    // was merely shown.
    const engine::PrefEntries saved = w.prefs().Snapshot();

    std::vector<std::string> order = names;
    // next_permutation stops after the last ordering, so the list must start sorted for the loop
    // to cover all 5! = 120 orders.
    std::sort(order.begin(), order.end());
    do {
        engine::test::TestWorld reload;
        reload.prefs().SetMany(saved);
        auto f = build(order, &reload);
        reload.Step(2);
        std::string shown;
        for (auto& n : names)
            shown += Shown(f[n]) ? "1" : "0";
        // The digits follow names, not the start order, so one expected string fits each round:
        // Root, Zone1, Tank1 and Zone2 are shown and Tank2 is hidden.
        EXPECT_EQ(shown, "11110") << "start order " << order[0] << "," << order[1] << "," << order[2] << "," << order[3]
                                  << "," << order[4];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LockedFeatures, AreaSwitchesItsBarriersOffWhenUnlockedAndOnLoad) {
    engine::GameObject* wall = w->CreateObject("Wall");
    auto* area = Feature<AquariumArea>("Area");
    area->hideFeature.emplace_back(wall);
    w.Step();
    EXPECT_TRUE(wall->ActiveSelf());
    area->Unlock();
    EXPECT_FALSE(wall->ActiveSelf());

    const engine::PrefEntries saved = w.prefs().Snapshot();
    engine::test::TestWorld reload;
    reload.prefs().SetMany(saved);
    engine::GameObject* wall2 = reload->CreateObject("Wall");
    auto* area2 = Feature<AquariumArea>("Area", &reload);
    // The new wall starts active, and nothing calls Unlock in this world, so only the area's start
    // with the saved state can switch it off.
    area2->hideFeature.emplace_back(wall2);
    reload.Step();
    EXPECT_FALSE(wall2->ActiveSelf());
}

} // namespace
