/*
 * Checks how typed text and counting numbers are cut into steps and reported to a callback. The
 * first test asks for the cut positions directly, while the others step a quarter-second world and
 * record each report, so a repeated or missing report shows up as a wrong list.
 */
#include "engine/tween/ValueTween.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(TypingCuts, TagsStayWholeAndClosingTagsFollowTheirCharacter) {
    struct Case {
        std::string text;
        std::vector<std::size_t> cuts;
    };
    // Cuts are byte offsets at which the text may end. In <b>Hi</b>! the first letter ends at 4,
    // the second takes its closing tag along to 9, and the exclamation mark ends at 10.
    const Case cases[] = {
        {"Hi", {0, 1, 2}},
        {"<b>Hi</b>!", {0, 4, 9, 10}},
        {"a<color=#FF0000>b</color>", {0, 1, 25}},
        {"a\xc3\xa9z", {0, 1, 3, 4}}, // a 2-byte code point is one character
        {"a<b", {0, 1, 2, 3}},        // an unclosed '<' is plain text
        {"", {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueTween::TypingCuts(c.text), c.cuts) << c.text;
}

namespace {

struct ValueTweenTest : ::testing::Test {
    ValueTweenTest() { world->Clock().maximumDeltaTime = 1.0f; }
    test::TestWorld world{0.25f};
};

} // namespace

TEST_F(ValueTweenTest, TypingRevealsPrefixesOnlyWhenTheyChange) {
    std::vector<std::string> shown;
    ValueTween::TypeText("<b>Go</b>!", 1.0f, [&](const std::string& s) { shown.push_back(s); });
    world.Step(8);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>G", "<b>Go</b>", "<b>Go</b>!"}));
}

TEST_F(ValueTweenTest, IntCounterReportsEachNewNumberAndEndsOnTarget) {
    std::vector<int> seen;
    ValueTween::CountInt(10, 12, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    world.Step(6);
    // The samples 10.5, 11, 11.5 and 12 round to 11, 11, 12 and 12, and a repeated number is not
    // reported again.
    EXPECT_EQ(seen, (std::vector<int>{11, 12})); // 10.5 rounds up on the first step
    // Lies outside the counted range, so it cannot be mistaken for a report.
    float last = -1.0f;
    ValueTween::Count(0.0f, 2.0f, 0.5f, [&](float v) { last = v; }).SetEase(Ease::Linear);
    world.Step();
    EXPECT_FLOAT_EQ(last, 1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(last, 2.0f);
}
