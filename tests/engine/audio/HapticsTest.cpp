#include "engine/audio/Haptics.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(Haptics, RecorderSeesEachRequestAndUnwindsWhenNested) {
    HapticsRecorder outer;
    Haptics::SoftImpact();
    {
        HapticsRecorder inner;
        Haptics::Play(HapticType::HeavyImpact);
        EXPECT_EQ(inner.Played(), std::vector<HapticType>{HapticType::HeavyImpact});
    }
    Haptics::SoftImpact();
    EXPECT_EQ(outer.Count(HapticType::SoftImpact), 2);
    EXPECT_EQ(outer.Count(HapticType::HeavyImpact), 0);
}

} // namespace
} // namespace engine::test
