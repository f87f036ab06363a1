/*
 * Covers the two markers that follow a tank: the fish count label with its warning shake, and the
 * repair bubble. Each test builds a tank and steps one frame before it asks for a marker, since
 * markers are spawned at run time and the getters may return null before that. The tests then
 * drive the spawned marker directly, without changing the tank's fish.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/aquarium/TankFixture.h"

#include <string>

namespace {

using TankFollowers = TankFixture;

struct CountCase {
    const char* name;
    int quantity, total;
    const char* label;
};

class TankCountLabel : public TankFixture, public ::testing::WithParamInterface<CountCase> {};

// The whole rich text string is compared, tags included. The colour changes when quantity reaches
// total, not when it passes it: 4 of 5 is white, 5 of 5 already warns.
TEST_P(TankCountLabel, TheCapacityTurnsToTheWarningColourOnceFull) {
    FishTank* tank = Tank("Tank");
    w->Step();
    TankCountFUI* count = Label(tank);
    ASSERT_NE(count, nullptr);
    count->UpdateQuantity(GetParam().quantity, GetParam().total);
    EXPECT_EQ(count->quantityText->text(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Counts, TankCountLabel,
                         ::testing::Values(CountCase{"BelowCapacityIsWhite", 4, 5, "4/<color=#FFFFFF>5</color>"},
                                           CountCase{"FullIsWarned", 5, 5, "5/<color=#FF4040FF>5</color>"},
                                           CountCase{"OverfullIsWarned", 7, 5, "7/<color=#FF4040FF>5</color>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankFollowers, WarningsWithinHalfASecondShakeOnceAndTheTextComesBack) {
    FishTank* tank = Tank("Tank");
    w->Step();
    TankCountFUI* count = Label(tank);
    ASSERT_NE(count, nullptr);
    // Read before the first shake, as the text moves while it plays.
    const glm::vec3 rest = count->quantityText->transform().LocalPosition();
    count->PlayWarningEffect();
    w->StepSeconds(0.2);
    // Falls 0.2 s into the running shake, so it is dropped rather than queued and the counter
    // stays at 1. By 0.6 s the shake has ended and the text must be back within 0.001 of its
    // place.
    count->PlayWarningEffect();
    EXPECT_EQ(count->WarningsPlayed(), 1);
    w->StepSeconds(0.4);
    EXPECT_FALSE(count->isPlayingWarning);
    const glm::vec3 after = count->quantityText->transform().LocalPosition();
    EXPECT_NEAR(after.x, rest.x, 1e-3);
    EXPECT_NEAR(after.y, rest.y, 1e-3);
    count->PlayWarningEffect();
    EXPECT_EQ(count->WarningsPlayed(), 2) << "the next warning after the shake shakes again";
}

TEST_F(TankFollowers, TheRepairBubbleRunsItsTapOnce) {
    FishTank* tank = Tank("Tank");
    w->Step();
    int taps = 0;
    Bubble(tank)->Show([&] { ++taps; });
    ActionBubbleFUI* bubble = Bubble(tank)->Spawned();
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->mainButton.Get(), nullptr) << "the shipped bubble has its button";
    bubble->mainButton->onClick();
    // The second press imitates a double tap; the callback given to Show must not run again.
    bubble->mainButton->onClick();
    EXPECT_EQ(taps, 1);
}

} // namespace
