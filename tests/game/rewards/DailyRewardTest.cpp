// The reward calendar over restarts on fixed dates: which days unlock, claiming them all at
// once, and the wrap to the first day.
#include "engine/prefs/PreferenceStore.h"
#include "src/core/DateTimeExtension.h"
#include "src/data/DataManager.h"
#include "src/rewards/MoneyRewardData.h"
#include "tests/game/rewards/DailyRewardFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rewards_test::DailyRewardFixture;

namespace {

// `unlockedAfter` is a count and not an index: 1 means that only the day at index 0 is open.
struct Start {
    engine::DateTime utc;
    int unlockedAfter;
};

// The starts run in order on one save, so each expected count builds on the starts before it.
struct CalendarCase {
    const char* name;
    std::vector<Start> starts;
};

engine::DateTime At(int y, int m, int d, int h = 12) {
    return engine::DateTime::FromParts(y, m, d, h, 0, 0, engine::DateTimeKind::Utc);
}

class CalendarDays : public DailyRewardFixture, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarDays, UnlockOneDayPerLaterCalendarDate) {
    int start = 0;
    for (const Start& s : GetParam().starts) {
        // Replaces the manager but keeps the save, so the count can only carry over through what
        // was stored.
        StartAt(s.utc);
        ++start;
        EXPECT_EQ(DailyRewardManager::CurrentDailyRewardDay(), s.unlockedAfter) << "after start " << start;
        // The start is kept whatever its date, so a clock set back does not hold the next day up.
        EXPECT_EQ(DailyRewardManager::LastTimeLogin().Date(), engine::Calendar::Now().Date())
            << "after start " << start;
    }
    // Turns the last count into zero-based indices: 3 unlocked days give {0, 1, 2}. A case needs
    // at least one start, because back() on an empty vector is undefined.
    std::vector<int> expected;
    for (int d = 0; d < GetParam().starts.back().unlockedAfter; ++d)
        expected.push_back(d);
    EXPECT_EQ(Claimable(), expected) << "nothing claimed yet: every unlocked day waits";
    EXPECT_EQ(manager->CanRewardDaily(), !expected.empty());
}

// Dates decide, not elapsed hours: 22:00 to 01:00 is three hours and unlocks a day, while a gap of
// ten days still unlocks one. In the last case the clock goes from the 10th back to the 7th, which
// becomes the stored start; the 8th is later than that, so the count rises from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Starts, CalendarDays,
    ::testing::Values(
        CalendarCase{"FirstStartEver", {{At(2026, 3, 10), 1}}},
        CalendarCase{"SameDayMorningAndNight", {{At(2026, 3, 10, 1), 1}, {At(2026, 3, 10, 22), 1}}},
        CalendarCase{"NextDayJustAfterMidnight", {{At(2026, 3, 10, 22), 1}, {At(2026, 3, 11, 1), 2}}},
        CalendarCase{"ThreeDaysInARow", {{At(2026, 3, 10), 1}, {At(2026, 3, 11), 2}, {At(2026, 3, 12), 3}}},
        CalendarCase{"SkippedDaysUnlockOnlyOne", {{At(2026, 3, 10), 1}, {At(2026, 3, 20), 2}}},
        CalendarCase{"NewYear", {{At(2026, 12, 31), 1}, {At(2027, 1, 1), 2}}},
        CalendarCase{"LaterMonthWithASmallerDay", {{At(2026, 3, 30), 1}, {At(2026, 4, 2), 2}}},
        CalendarCase{"ClockSetBackUnlocksNothing", {{At(2026, 3, 10), 1}, {At(2026, 3, 7), 1}, {At(2025, 11, 1), 1}}},
        CalendarCase{"ClockSetBackDoesNotLockTheNextDay",
                     {{At(2026, 3, 10), 1}, {At(2026, 3, 7), 1}, {At(2026, 3, 7, 20), 1}, {At(2026, 3, 8), 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardFixture, OnePressClaimsEveryUnlockedDayInOrderAndOnlyOnce) {
    StartAt(Noon(2026, 5, 1));
    StartAt(Noon(2026, 5, 2));
    StartAt(Noon(2026, 5, 3));
    ASSERT_EQ(Claimable(), (std::vector<int>{0, 1, 2}));

    // ClaimAll returns zero-based indices while the reward IDs count from one, so index 0 stands
    // for "day1".
    EXPECT_EQ(manager->ClaimAll(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(claims, (std::vector<std::string>{"day1", "day2", "day3"}));
    EXPECT_FALSE(manager->CanRewardDaily());
    EXPECT_TRUE(manager->ClaimAll().empty()) << "a second press gives nothing";
    EXPECT_EQ(claims.size(), 3u);

    // Saved: the next start the same day still has them claimed, and Day 4 is not open yet.
    StartAt(Noon(2026, 5, 3));
    EXPECT_TRUE(Claimable().empty());
    EXPECT_FALSE(DailyRewardManager::IsClaimedRewardAt(3));
    StartAt(Noon(2026, 5, 4));
    // The earlier claims survive the new day, so only the newly opened index 3 is left.
    EXPECT_EQ(Claimable(), (std::vector<int>{3}));
}

TEST_F(DailyRewardFixture, TheStartAfterTheLastDayBeginsAgainAtDayOneWithEveryDayUnclaimed) {
    for (int d = 1; d <= 7; ++d) {
        StartAt(Noon(2026, 6, d));
        // The claim on day 2 takes indices 0 and 1, and the one on day 5 takes 2, 3 and 4. That
        // leaves 5 and 6 open after the seventh start.
        if (d == 2 || d == 5) manager->ClaimAll(); // Days 6 and 7 left unclaimed
    }
    ASSERT_EQ(DailyRewardManager::CurrentDailyRewardDay(), 7);
    ASSERT_EQ(Claimable(), (std::vector<int>{5, 6}));

    // The eighth start wraps the count from 7 to 1 and clears the claim marks. The two days left
    // unclaimed are not carried over: only index 0 is open.
    StartAt(Noon(2026, 6, 8));
    EXPECT_EQ(DailyRewardManager::CurrentDailyRewardDay(), 1);
    for (int d = 0; d < 7; ++d)
        EXPECT_FALSE(DailyRewardManager::IsClaimedRewardAt(d)) << "day " << d;
    EXPECT_EQ(Claimable(), (std::vector<int>{0}));
}

TEST_F(DailyRewardFixture, LastStartReadsTheSameInEverySavedForm) {
    struct SavedForm {
        const char* text;
        // True when the stored start lies before 25 December or cannot be read. The counter, set
        // to 2 beforehand, then goes to 3; otherwise it stays at 2.
        bool newDayOn25th;
    };
    const SavedForm forms[] = {
        {"2026-12-25T08:30:00", false},                                     // the text form the bag refill writes
        {"2026-12-24T23:59:59", true},    {"12/25/2026 8:30:00 AM", false}, // older saves
        {"12/24/2026 11:30:00 PM", true}, {"not a date", true}, // unreadable: taken as never, so the day unlocks
        {"{\"value\":\"x\"}", true},
    };
    for (const SavedForm& f : forms) {
        // Each pass writes a last start of its own, which would otherwise leak into the next
        // form's pass.
        w.prefs().DeleteAll();
        engine::Prefs().SetString(DailyRewardManager::LAST_LOGIN_KEY, f.text);
        engine::Prefs().SetInt(DailyRewardManager::CURRENT_DAY_KEY, 2);
        // Noon local time, whatever the machine's zone.
        const engine::DateTime noonLocal =
            engine::DateTime::FromParts(2026, 12, 25, 12, 0, 0, engine::DateTimeKind::Local);
        // StartAt fixes the clock in universal time, so local noon has to be converted first.
        StartAt(noonLocal.ToUniversalTime());
        EXPECT_EQ(DailyRewardManager::CurrentDailyRewardDay(), f.newDayOn25th ? 3 : 2) << f.text;
        // Written back in the saved date form, which reads as the start itself.
        EXPECT_EQ(engine::Prefs().GetString(DailyRewardManager::LAST_LOGIN_KEY).rfind("{\"value\":", 0), 0u) << f.text;
        // Neither time is a day after the other. Checking both directions pins the stored start to
        // the same date, where one direction alone would accept an earlier or a later one.
        EXPECT_FALSE(BrivoExtension::DateTimeExtension::IsDayAfter(noonLocal, DailyRewardManager::LastTimeLogin()));
        EXPECT_FALSE(BrivoExtension::DateTimeExtension::IsDayAfter(DailyRewardManager::LastTimeLogin(), noonLocal));
    }
}

TEST_F(DailyRewardFixture, ADamagedDayCounterWrapsInsteadOfUnlockingDaysThatDoNotExist) {
    // Far past the seven days. No last start is saved, so this one counts as a new day, and the
    // counter goes to 1 and not to 41.
    engine::Prefs().SetInt(DailyRewardManager::CURRENT_DAY_KEY, 40);
    StartAt(Noon(2026, 2, 1));
    EXPECT_EQ(DailyRewardManager::CurrentDailyRewardDay(), 1);
    EXPECT_EQ(manager->ClaimAll(), (std::vector<int>{0}));
}

TEST_F(DailyRewardFixture, AMoneyDayIsCreditedWhenClaimed) {
    auto* data = w->CreateObject("DataManager")->AddComponent<DataManager>();
    auto coins = std::make_shared<MoneyRewardData>();
    coins->quantity = 250;
    // Replaces the recording reward of the first day, so the coins are all that this claim gives.
    calendar->Datas[0]->Datas = {coins};
    StartAt(Noon(2026, 2, 1));
    // Read after the start, so that only the claim can account for the difference of 250.
    const int before = data->Coin();
    manager->ClaimAll();
    EXPECT_EQ(data->Coin(), before + 250);
    EXPECT_TRUE(DailyRewardManager::IsClaimedRewardAt(0));
}

} // namespace
