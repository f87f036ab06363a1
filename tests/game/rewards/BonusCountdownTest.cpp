/*
 * Checks how timed boosts count down, end, replace each other and come back after a restart. A
 * test starts a boost through its item, plays simulated seconds, and reads both the manager's
 * running countdown and the effect on the player. Restart tests rebuild the world on the same
 * preferences, where a boost is stored per kind as the time left plus the ID of the active item.
 * Several tests write those two keys themselves to imitate older or damaged saves, and must do so
 * before calling Restart. The parameterized suites run one scenario over a table of cases.
 */
#include "engine/prefs/MemoryPreferenceStore.h"
#include "src/rewards/BonusItemData.h"
#include "tests/game/rewards/BonusFixture.h"

#include <functional>
#include <limits>
#include <string_view>

using bonus_test::BonusFixture;
using Countdowns = BonusFixture;

namespace {
// Named after the kind, not the item, so both speed boosts share it. The matching ActivingID key
// tells which of them the time belongs to.
constexpr const char* kSpeedTimeKey = "Bonus_Item_MoveSpeed_TimeRemain";
} // namespace

/// How a run of the game ends before a boost does.
struct StopCase {
    const char* name;
    // Receives the manager's object as well as the world, because the map change case destroys
    // only that object.
    std::function<void(engine::World&, engine::GameObject& managerObject)> stop;
    /// Seconds the next run may have lost (a kill keeps only the last whole second).
    float slack;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
    // bytes.
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class BoostAcrossRestart : public BonusFixture, public ::testing::WithParamInterface<StopCase> {};

// The boost lasts 60 s. After 20 s it is stopped and resumed with about 40 s left; 38.5 s later it
// must still run, and 2 s more must end it.
TEST_P(BoostAcrossRestart, ResumesWithItsTimeLeftAndUndoesItselfOnce) {
    speed->Bonus();
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f);
    Play(20.0);
    GetParam().stop(w->world(), manager->gameObject());
    w->Step();
    Restart();

    const BonusItemManager::Countdown* c = manager->Running("MoveSpeed");
    ASSERT_NE(c, nullptr) << "the boost resumes in the new run";
    // The 0.1 allows for frame rounding. A killed run adds up to a second, since its last save may
    // be that old.
    EXPECT_NEAR(c->timeRemain, 40.0f, 0.1f + GetParam().slack);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f) << "its effect is applied to the new run's player";

    Play(38.5);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f) << "still running";
    Play(2.0 + GetParam().slack);
    EXPECT_EQ(manager->Running("MoveSpeed"), nullptr);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f) << "undone at its end, not below";
    EXPECT_TRUE(speed->CanTurnOn());

    // A second restart shows that ending the boost also cleared its saved state, not just the
    // running countdown.
    Restart();
    EXPECT_EQ(manager->Running("MoveSpeed"), nullptr) << "a finished boost does not come back";
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, BoostAcrossRestart,
    ::testing::Values(StopCase{"Quit", [](engine::World& w, engine::GameObject&) { w.SendApplicationQuit(); }, 0.0f},
                      StopCase{"Pause", [](engine::World& w, engine::GameObject&) { w.SendApplicationPause(true); },
                               0.0f},
                      StopCase{"MapChange", [](engine::World& w, engine::GameObject& g) { w.Destroy(&g); }, 0.0f},
                      StopCase{"Killed", [](engine::World&, engine::GameObject&) {}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Countdowns, AResumedSpeedBoostFromAnOldSaveNeverLeavesANegativeSpeed) {
    // The save of an earlier run: this boost running with 5 s left.
    w->prefs().SetFloat(kSpeedTimeKey, 5.0f);
    w->prefs().SetString("Bonus_Item_MoveSpeed_ActivingID", "speed_small");
    Restart();
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f);
    // One second beyond the 5 s that were left. The effect must have been applied on resuming, or
    // undoing it would leave -2.
    Play(6.0);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
}

TEST_F(Countdowns, ASavedTimeOfAnotherItemOfTheKindDoesNotResumeThisOne) {
    w->prefs().SetFloat(kSpeedTimeKey, 5.0f);
    // No item in the fixture's configs has this ID, so the saved time must not be given to another
    // item of the same kind.
    w->prefs().SetString("Bonus_Item_MoveSpeed_ActivingID", "speed_gone");
    Restart();
    EXPECT_EQ(manager->Running("MoveSpeed"), nullptr);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
}

TEST_F(Countdowns, AResumedVehicleBoostGivesTheVehicleAgainButNoSecondReward) {
    int granted = 0;
    auto sub = BonusVehicleData::OnGetBonus.Subscribe([&](const BonusVehicleData&) { ++granted; });
    buggyBonus->Bonus();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Count("reward_complete"), 1);
    Play(10.0);
    w->world().SendApplicationQuit();
    Restart();
    // The restart made a new stub, so its list holds only what the resumed run asked for. The
    // event counts below span both runs.
    ASSERT_EQ(vehicles->given.size(), 1u) << "the new run's player rides the bonus vehicle again";
    EXPECT_EQ(vehicles->given[0].second, "beach_buggy");
    EXPECT_EQ(granted, 1) << "resuming is not a new reward";
    EXPECT_EQ(Count("reward_complete"), 1);
    // 10 of the 60 s were played before the quit, so 51 s passes the remaining 50.
    Play(51.0);
    EXPECT_EQ(vehicles->defaultsBack, std::vector<VehicleType>{VehicleType::Ground});
}

/// A second boost of a kind while one runs.
struct ReplaceCase {
    const char* name;
    bool sameItem;
    // The new item's value alone. If both effects stayed, the other item would give 2 + 5 = 7 and
    // the same item 2 + 2 = 4.
    float speedAfter;
    float runsFor;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class BoostOfARunningKind : public BonusFixture, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(BoostOfARunningKind, ReplacesTheRunningOneAndOnlyOneCountsDown) {
    const ReplaceCase& c = GetParam();
    speed->Bonus();
    // Leaves 20 of 60 s on the first boost, so a time that was kept or added to would differ
    // clearly from a fresh 60 or 30.
    Play(40.0);
    (c.sameItem ? speed : bigSpeed)->Bonus();
    EXPECT_FLOAT_EQ(mover->bonusSpeed, c.speedAfter) << "one boost's speed, never both";
    const BonusItemManager::Countdown* running = manager->Running("MoveSpeed");
    ASSERT_NE(running, nullptr);
    EXPECT_FLOAT_EQ(running->timeRemain, c.runsFor) << "the time starts again at the new item's full time";
    // Asked through the small boost's record even when the big one runs: the active ID belongs to
    // the kind and is shared by its items.
    EXPECT_EQ(speed->ActivingID(), c.sameItem ? "speed_small" : "speed_big");
    // Twice the countdowns would end it in half the time.
    Play(c.runsFor - 1.0);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, c.speedAfter);
    Play(2.0);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
    // Gives any leftover countdown time to run out, which would pull the speed below zero.
    Play(30.0);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f) << "the replaced boost never ends a second time";
}

INSTANTIATE_TEST_SUITE_P(Replacements, BoostOfARunningKind,
                         ::testing::Values(ReplaceCase{"SameItemAgain", true, 2.0f, 60.0f},
                                           ReplaceCase{"OtherItemOfTheKind", false, 5.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Countdowns, BoostsOfDifferentKindsRunSideBySide) {
    speed->Bonus();
    buggyBonus->Bonus();
    // Both boosts last 60 s and start together, so neither may have ended at 59.5 s and both must
    // have by 60.5 s.
    Play(59.5);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f);
    EXPECT_TRUE(vehicles->defaultsBack.empty());
    Play(1.0);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
    EXPECT_EQ(vehicles->defaultsBack.size(), 1u);
}

/// Counts writes of one key on top of the test's in-memory store.
class CountingStore : public engine::PreferenceStore {
public:
    // Keeps a reference to the inner store, which must outlive this one, and its own copy of the
    // key.
    CountingStore(engine::PreferenceStore& inner, std::string key) : inner_(inner), key_(std::move(key)) {}
    int writes = 0;

    std::optional<engine::PrefValue> Find(std::string_view key) const override { return inner_.Find(key); }
    // Counts attempts on the watched key before passing them on, whether or not the inner store
    // accepts them.
    bool Set(std::string_view key, const engine::PrefValue& value) override {
        if (key == key_) ++writes;
        return inner_.Set(key, value);
    }
    // Forwarded without counting, so only single writes add to the total.
    bool SetMany(const engine::PrefEntries& entries) override { return inner_.SetMany(entries); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return inner_.DeleteKey(key); }
    bool DeleteAll() override { return inner_.DeleteAll(); }
    engine::PrefEntries Snapshot() const override { return inner_.Snapshot(); }

private:
    engine::PreferenceStore& inner_;
    std::string key_;
};

TEST_F(Countdowns, TheTimeLeftIsSavedOnEveryWholeSecondAndOnPauseNotEveryFrame) {
    CountingStore counting(w->prefs(), kSpeedTimeKey);
    // Declared after the counting store, so it is destroyed first and never refers to a store that
    // is already gone.
    engine::ScopedPreferenceStore installed(counting);
    speed->Bonus();
    // Starting the boost may save too, so those writes are taken off the count.
    const int atStart = counting.writes;
    Play(10.0); // 600 frames
    const int perSecond = counting.writes - atStart;
    // About one write per second is expected over 10 s. The margin of one covers a second that
    // falls on the first or last frame; saving every frame would give about 600.
    EXPECT_GE(perSecond, 9);
    EXPECT_LE(perSecond, 11);
    EXPECT_NEAR(speed->TimeRemain(), 50.0f, 1.0f);

    // Moves half a second away from the last whole second, so the saved value is out of date and
    // only the pause can make the two times match.
    Play(0.5);
    w->world().SendApplicationPause(true);
    EXPECT_NEAR(speed->TimeRemain(), manager->Running("MoveSpeed")->timeRemain, 1e-4f) << "pause saves the exact time";
}

/// A saved time left that no countdown wrote.
struct SavedTimeCase {
    const char* name;
    // A preference value of whatever type, so a case can put text where a number is expected.
    engine::PrefValue saved;
    bool resumes;
    friend void PrintTo(const SavedTimeCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedSavedTime : public BonusFixture, public ::testing::WithParamInterface<SavedTimeCase> {};

TEST_P(DamagedSavedTime, NeverStartsAnEndlessOrBrokenBoost) {
    w->prefs().Set(kSpeedTimeKey, GetParam().saved);
    w->prefs().SetString("Bonus_Item_MoveSpeed_ActivingID", "speed_small");
    Restart();
    const BonusItemManager::Countdown* c = manager->Running("MoveSpeed");
    EXPECT_EQ(c != nullptr, GetParam().resumes);
    if (c) {
        // A huge but finite time is still accepted, cut down to the limit, so 1e30 resumes as a
        // boost that does end.
        EXPECT_LE(c->timeRemain, BonusItemData::kMaxTimeRemain);
    }
    EXPECT_FLOAT_EQ(mover->bonusSpeed, GetParam().resumes ? 2.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSavedTime,
                         ::testing::Values(SavedTimeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), false},
                                           SavedTimeCase{"Infinite", std::numeric_limits<float>::infinity(), false},
                                           SavedTimeCase{"Huge", 1e30f, true},
                                           SavedTimeCase{"Text", std::string("soon"), false},
                                           SavedTimeCase{"Negative", -3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Countdowns, ABoostOfNoTimeIsRefused) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for zero or less would let it through.
    for (float time : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        speed->Bonus(time);
        EXPECT_EQ(manager->Running("MoveSpeed"), nullptr) << time;
        EXPECT_FLOAT_EQ(mover->bonusSpeed, 0.0f);
    }
}
