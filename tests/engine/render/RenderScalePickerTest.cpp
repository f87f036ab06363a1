/*
 * Checks how a picker turns measured frame times into a render scale and an anti-aliasing choice.
 * The table cases feed a run of times to a fresh picker and then read its final state, while two
 * further tests watch a restart in mid-run and the return value of AddFrame. Order matters
 * throughout, since a frame's place in the run decides whether it warms up or counts.
 */
#include "engine/render/RenderScalePicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Two warm-up frames, then five that decide: small enough to spell out each run.
constexpr RenderScalePicker::Settings kQuick{16.6, 2, 5};

struct PickCase {
    // Becomes the gtest case name, so it must be unique and hold nothing but letters, digits and
    // underscores.
    const char* name;
    float start;
    std::vector<double> frames; ///< busy ms of each drawn frame, warm-ups included
    float scale;
    bool done;
    bool antiAliasedStart = false;
    bool antiAliased = false;
};

class RenderScalePickerCases : public ::testing::TestWithParam<PickCase> {};

TEST_P(RenderScalePickerCases, SettlesOnTheScaleTheFramesAllow) {
    const PickCase& c = GetParam();
    RenderScalePicker picker(c.start, kQuick, c.antiAliasedStart);
    for (double ms : c.frames)
        picker.AddFrame(ms);
    EXPECT_FLOAT_EQ(picker.Scale(), c.scale);
    EXPECT_EQ(picker.Done(), c.done);
    EXPECT_EQ(picker.AntiAliasing(), c.antiAliased);
}

// A slow run costs one step and starts a new run with its own two warm-ups, so fourteen frames
// make two decisions. In ThenTheScale the first seven drop anti-aliasing and the next seven lower
// the scale, with done still false because 0.5 is left to try.
INSTANTIATE_TEST_SUITE_P(
    Runs, RenderScalePickerCases,
    ::testing::Values(
        PickCase{"FastFramesKeepFullScale", 1.0f, {90, 90, 10, 10, 10, 10, 10}, 1.0f, true},
        // Slow warm-up frames (shader builds) do not count; two slow spikes do not move the median.
        PickCase{"SpikesAreNotTheMedian", 1.0f, {90, 90, 10, 40, 10, 40, 10}, 1.0f, true},
        PickCase{"SlowFramesStepToThreeQuarters", 1.0f, {10, 10, 30, 30, 30, 30, 30, 9, 9, 9, 9, 9, 9, 9}, 0.75f, true},
        PickCase{
            "StillSlowStepsToHalfAndStops", 1.0f, {0, 0, 30, 30, 30, 30, 30, 0, 0, 30, 30, 30, 30, 30}, 0.5f, true},
        PickCase{"UndecidedUntilEnoughFrames", 1.0f, {30, 30, 30, 30, 30, 30}, 1.0f, false},
        PickCase{"SavedOddScaleStepsToNextBelow", 0.9f, {0, 0, 30, 30, 30, 30, 30}, 0.75f, false},
        PickCase{"HalfScaleHasNothingToPick", 0.5f, {30, 30, 30, 30, 30, 30, 30}, 0.5f, true},
        PickCase{"OutOfRangeStartIsClamped", 3.0f, {}, 1.0f, false},
        PickCase{"NanStartMeansFull", std::numeric_limits<float>::quiet_NaN(), {}, 1.0f, false},
        PickCase{"FastFramesKeepAntiAliasing", 1.0f, {90, 90, 10, 10, 10, 10, 10}, 1.0f, true, true, true},
        // Anti-aliasing goes before any pixel of the scale.
        PickCase{"SlowFramesDropAntiAliasingFirst",
                 1.0f,
                 {10, 10, 30, 30, 30, 30, 30, 9, 9, 9, 9, 9, 9, 9},
                 1.0f,
                 true,
                 true,
                 false},
        PickCase{"ThenTheScale", 1.0f, {0, 0, 30, 30, 30, 30, 30, 0, 0, 30, 30, 30, 30, 30}, 0.75f, false, true, false},
        PickCase{"HalfScaleStillDropsAntiAliasing", 0.5f, {30, 30, 30, 30, 30, 30, 30}, 0.5f, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderScalePickerTest, RestartMeasuresTheNewSceneFromItsWarmUp) {
    RenderScalePicker picker(1.0f, kQuick);
    for (double ms : {0.0, 0.0, 30.0, 30.0, 30.0, 30.0})
        picker.AddFrame(ms);
    picker.Restart(); // the map shows: its frames alone decide
    for (double ms : {30.0, 30.0, 10.0, 10.0, 10.0, 10.0})
        picker.AddFrame(ms);
    EXPECT_FALSE(picker.Done());
    // This seventh frame completes 10, 10, 10, 10, 30, whose median of 10 is under 16.6, so
    // nothing changes and AddFrame returns false.
    EXPECT_FALSE(picker.AddFrame(30.0));
    EXPECT_TRUE(picker.Done());
    EXPECT_FLOAT_EQ(picker.Scale(), 1.0f);
}

TEST(RenderScalePickerTest, ReportsTheStepAndIgnoresNonFiniteTimes) {
    RenderScalePicker picker(1.0f, kQuick);
    int changes = 0;
    // The NaN aside, this is two warm-ups and five frames of 30 ms, enough for one decision.
    for (double ms : {0.0, 0.0, 30.0, std::nan(""), 30.0, 30.0, 30.0, 30.0})
        changes += picker.AddFrame(ms) ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(picker.Scale(), 0.75f);
}

} // namespace
} // namespace engine
