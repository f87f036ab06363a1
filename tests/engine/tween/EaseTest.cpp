/*
 * Pins the shape and the names of the easing curves. A table gives the expected midpoint value for
 * each curve, and the tests run the rows through both ends and the middle. The remaining tests
 * turn names into values and back, directly and through the type registry, which has to be filled
 * by RegisterTweenTypes before it is asked.
 */
#include "engine/tween/Ease.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenTypes.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half; // value at t = 0.5
};

// Standard curve values at the midpoint (Back s = 1.70158, Elastic period 0.3).
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},  {Ease::Default, 0.75f},
};

} // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        // The ends are compared exactly, since a curve giving slightly less than 1 would leave a
        // tween short of its target. The midpoint gets a tolerance because its table values are
        // rounded; InCubic is 0.5 cubed, or 0.125, and OutCubic mirrors it as 1 - 0.125 = 0.875.
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
    }
}

TEST(Ease, ProgressOutsideTheRangeIsPinned) {
    // It is the progress that is pinned, not the result: within the range OutBack does pass 1,
    // with 1.0876975 at its midpoint.
    EXPECT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::InElastic, 1.5f), 1.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (auto& [name, ease] : EaseNames()) {
        EXPECT_EQ(ParseEase(name), ease) << name;
        EXPECT_STREQ(EaseName(ease), name);
    }
    // Keeps the table in step with the names, so a curve added without a midpoint row fails here.
    EXPECT_EQ(EaseNames().size(), std::size(kCases));
    // Matching is case-sensitive, and an unknown name gives an empty optional rather than a
    // fallback curve.
    EXPECT_FALSE(ParseEase("outquad").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

TEST(Ease, ContentReadsEaseAndLoopNames) {
    RegisterTweenTypes();
    const EnumInfo* ease = TypeRegistry::Instance().FindEnum(typeid(Ease));
    ASSERT_NE(ease, nullptr);
    // ValueOf returns a pointer that is null for an unknown name, so it must be checked before it
    // is read.
    ASSERT_NE(ease->ValueOf("InOutSine"), nullptr);
    EXPECT_EQ(*ease->ValueOf("InOutSine"), static_cast<long long>(Ease::InOutSine));
    EXPECT_EQ(*ease->ValueOf("Default"), static_cast<long long>(Ease::Default));
    const EnumInfo* loop = TypeRegistry::Instance().FindEnum(typeid(LoopType));
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->ValueOf("Yoyo"), nullptr);
    EXPECT_EQ(*loop->ValueOf("Yoyo"), static_cast<long long>(LoopType::Yoyo));
}
