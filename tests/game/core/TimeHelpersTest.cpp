/*
 * Checks time formatting, calendar comparison and the countdown Timer. The first two are plain
 * tables of inputs and results. The Timer cases start a countdown, step the world and read the
 * label, with a callback counter showing whether the countdown finished. Elapsed real time, not
 * game time, drives the countdown.
 */
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/core/BrivoExtensionsManager.h"
#include "src/core/DateTimeExtension.h"
#include "src/core/TimeExtension.h"
#include "src/core/Timer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace BrivoExtension;
using engine::DateTime;

TEST(TimeExtensionTest, HourAndMinuteFormats) {
    struct Case {
        int seconds;
        const char* hour;
        const char* minute;
    };
    // For 3725 seconds the hour form is 1 h 2 min 5 s, while the minute form does not carry into
    // hours and shows 62:05. Two digits are a minimum, not a limit, as 360000 seconds gives 100
    // hours.
    const Case cases[] = {
        {0, "00:00:00", "00:00"},      {9, "00:00:09", "00:09"},         {59, "00:00:59", "00:59"},
        {3599, "00:59:59", "59:59"},   {3725, "01:02:05", "62:05"},      {35999, "09:59:59", "599:59"},
        {36000, "10:00:00", "600:00"}, {360000, "100:00:00", "6000:00"}, {600, "00:10:00", "10:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeExtension::GetHourFormat(c.seconds), c.hour) << c.seconds;
        EXPECT_EQ(TimeExtension::GetMinuteFormat(c.seconds), c.minute) << c.seconds;
    }
    EXPECT_EQ(TimeExtension::GetSecondFormat(7), "07");
    EXPECT_EQ(TimeExtension::GetSecondFormat(42), "42");
    // Unlike GetSecondFormat, the Timer's seconds form has no leading zero.
    EXPECT_EQ(Timer::GetCountDownFormat(7, TimerType::second), "7");
}

TEST(DateTimeExtensionTest, IsDayAfterComparesCalendarDatesOnly) {
    struct Case {
        DateTime current, compare;
        bool expected;
    };
    // The fourth row is two minutes apart but crosses midnight, so it counts, while 22 hours
    // within one date do not. The month-end rows would fail if only the day number were compared.
    const Case cases[] = {
        {DateTime::FromParts(2024, 1, 1), DateTime::FromParts(2023, 12, 31, 23, 59, 59), true},
        {DateTime::FromParts(2023, 12, 31), DateTime::FromParts(2024, 1, 1), false},
        {DateTime::FromParts(2024, 5, 3, 23, 0), DateTime::FromParts(2024, 5, 3, 1, 0), false},
        {DateTime::FromParts(2024, 5, 4, 0, 1), DateTime::FromParts(2024, 5, 3, 23, 59), true},
        {DateTime::FromParts(2024, 6, 1), DateTime::FromParts(2024, 5, 31), true},
        {DateTime::FromParts(2024, 5, 31), DateTime::FromParts(2024, 6, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeExtension::IsDayAfter(c.current, c.compare), c.expected)
            << c.current.ToIso() << " vs " << c.compare.ToIso();
}

namespace {

struct TimerTest : ::testing::Test {
    TimerTest() {
        label = world->CreateObject("Label")->AddComponent<engine::Text>();
        timer = world->CreateObject("Timer")->AddComponent<Timer>();
        timer->countDownText.Reset(label);
        // In this mode the label shows bare seconds, which is why the tests compare with texts
        // such as "2".
        timer->SetType(TimerType::second);
    }
    engine::test::TestWorld world;
    engine::Text* label;
    Timer* timer;
};

} // namespace

TEST_F(TimerTest, ShowsTheStartFirstNeverZeroAndFinishesASecondAfterOne) {
    int finished = 0;
    timer->CountDown(2, [&] { ++finished; });
    // The start value is written during the CountDown call itself, before any frame runs. The
    // label then shows 1 after one second, and the finish comes after two with the label left at
    // 1.
    EXPECT_EQ(label->text(), "2");
    world.StepSeconds(1.0);
    EXPECT_EQ(label->text(), "1");
    EXPECT_EQ(finished, 0);
    world.StepSeconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text(), "1");
}

TEST_F(TimerTest, CountsRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    timer->CountDown(3);
    world.Step(70); // 1.17 real seconds, no game time
    EXPECT_EQ(label->text(), "2");
    // The time scale is static, so it is restored for the tests that follow. EXPECT does not leave
    // the function on failure, so this line is still reached.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimerTest, PausedCountdownKeepsItsTextAndResumesAfterContinue) {
    timer->CountDown(5);
    // Passing false halts the countdown in a way that ContinueCountDown can pick up again.
    timer->StopCountDown(false);
    world.StepSeconds(3.0);
    EXPECT_EQ(label->text(), "5");
    timer->ContinueCountDown();
    // Two frames are enough for the next value, so continuing does not wait for another full
    // second.
    world.Step(2);
    EXPECT_EQ(label->text(), "4");
}

TEST_F(TimerTest, EndsWithTheTimerAndNeverWritesAfterwards) {
    int finished = 0;
    timer->CountDown(3, [&] { ++finished; });
    world->Destroy(&timer->gameObject());
    // One frame lets the destruction take effect before the label gets its marker text. The five
    // seconds after it outlast the countdown of three.
    world.Step(1);
    label->SetText("kept");
    world.StepSeconds(5.0);
    EXPECT_EQ(label->text(), "kept");
    EXPECT_EQ(finished, 0);
}

TEST_F(TimerTest, DestroyedTextIsNotWritten) {
    timer->CountDown(3);
    world->Destroy(&label->gameObject());
    world.StepSeconds(4.0); // would crash or write freed memory if the text were still used
    // Losing the label does not stop the countdown, which still runs down to 0.
    EXPECT_EQ(timer->CurrentSecond(), 0);
}

TEST_F(TimerTest, NewCountdownReplacesTheRunningOne) {
    int first = 0, second = 0;
    timer->CountDown(1, [&] { ++first; });
    timer->CountDown(2, [&] { ++second; });
    // Three seconds cover both durations, so the first callback would have run by now if its
    // countdown were still alive.
    world.StepSeconds(3.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
