/*
 * Checks that a soft vibration follows the saved "CAN_VIBRATE" setting. Each case saves a value or
 * none, calls the static SoftVibrate and counts the impacts that reached a haptics recorder.
 */
#include "src/audio/Vibrator.h"
#include "engine/audio/Haptics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using BrivoExtension::Common::Vibrator;

namespace {

struct VibrateCase {
    const char* name;
    std::optional<int> saved; ///< "CAN_VIBRATE", none when never saved
    int expectedImpacts;
};
void PrintTo(const VibrateCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftVibrate : public ::testing::TestWithParam<VibrateCase> {};

TEST_P(SoftVibrate, PlaysOnlyWhenTheSavedSettingIsExactlyOne) {
    engine::test::TestWorld w;
    if (GetParam().saved) w.prefs().SetInt("CAN_VIBRATE", *GetParam().saved);
    // Created before the call so that it is there to record the impact.
    engine::HapticsRecorder haptics;
    Vibrator::SoftVibrate();
    EXPECT_EQ(haptics.Count(engine::HapticType::SoftImpact), GetParam().expectedImpacts);
}

// A setting that was never saved counts as on, while a saved value other than 1, such as 7, counts
// as off.
INSTANTIATE_TEST_SUITE_P(Vibrator, SoftVibrate,
                         ::testing::Values(VibrateCase{"NeverSaved", std::nullopt, 1}, VibrateCase{"On", 1, 1},
                                           VibrateCase{"Off", 0, 0}, VibrateCase{"Garbage", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
