/*
 * Tests how one screen moves between open, closing and hidden when requests overlap its
 * animations. A hand-driven animation keeps the finish callbacks it is given, so a test decides
 * when each one ends and can run an outdated one on purpose. Other tests use a screen without
 * animation and one with the real scale animation, driven by time steps. The newest request wins:
 * a close that was replaced by an open may no longer hide the screen.
 */
#include "src/ui/BaseGUI.h"
#include "src/ui/GUIAnim.h"
#include "src/ui/GUIScaleAnim.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// An animation that finishes only when the test says so.
class HeldAnim : public GUIAnim {
public:
    // Open and close callbacks are kept apart, so a close that has been overtaken by a reopen can
    // still be finished late.
    std::function<void()> pendingOpen, pendingClose;
    int opens = 0;
    void Open(std::function<void()> finish) override {
        ++opens;
        pendingOpen = std::move(finish);
    }
    void Close(std::function<void()> finish) override { pendingClose = std::move(finish); }
};

class ScreenTest : public ::testing::Test {
protected:
    // Adds the animation, if wanted, before the screen and while the object is inactive, so that
    // both are present when it wakes. The final Close makes each test start from a screen that is
    // not open. Without animation, anim stays null.
    BaseGUI& Screen(bool animated) {
        auto* g = w->CreateObject("Screen");
        g->SetActive(false);
        if (animated) anim = g->AddComponent<HeldAnim>();
        screen = g->AddComponent<BaseGUI>();
        g->SetActive(true);
        screen->Close(nullptr);
        return *screen;
    }
    static void Finish(std::function<void()>& f) {
        // Empties the slot before the call, so a callback that starts another animation can store
        // a new one without losing it. Finishing the same animation twice fails the assertion.
        auto call = std::exchange(f, nullptr);
        ASSERT_TRUE(call);
        call();
    }

    engine::test::TestWorld w;
    HeldAnim* anim = nullptr;
    BaseGUI* screen = nullptr;
};

TEST_F(ScreenTest, ReopeningDuringTheCloseAnimationOpensAtOnceAndStaysOpen) {
    BaseGUI& s = Screen(true);
    int opened = 0, closed = 0;
    s.Open(std::nullopt, [&] { ++opened; });
    EXPECT_TRUE(s.IsAnimating());
    Finish(anim->pendingOpen);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(s.IsAnimating());

    s.Close([&] { ++closed; });
    EXPECT_FALSE(s.IsOpenning()) << "closing clears the open flag at once";
    EXPECT_TRUE(s.gameObject().ActiveSelf()) << "still visible while the close animation runs";
    s.Open(std::nullopt, [&] { ++opened; });
    EXPECT_EQ(anim->opens, 2) << "the open starts without waiting for the close";
    // Both callbacks are held at this point. The outdated close is finished first, while the new
    // open is still running, which is the order that could hide the screen by mistake.
    Finish(anim->pendingClose);
    EXPECT_TRUE(s.gameObject().ActiveSelf()) << "the stale close end must not hide the reopened screen";
    EXPECT_EQ(closed, 0);
    Finish(anim->pendingOpen);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(s.IsOpenning());
    EXPECT_FALSE(s.IsAnimating());
}

TEST_F(ScreenTest, AnOpenScreenIgnoresOpenAndAHiddenOneOnlyFinishesClose) {
    BaseGUI& s = Screen(false);
    int opened = 0, closed = 0;
    // The screen is already closed, so there is nothing to hide, but the callback must still run
    // or a caller waiting for it would never continue.
    s.Close([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s.gameObject().ActiveSelf());
    s.Open(std::nullopt, [&] { ++opened; });
    s.Open(std::nullopt, [&] { ++opened; });
    EXPECT_EQ(opened, 1) << "a second open neither restarts nor calls its callback";
    EXPECT_TRUE(s.gameObject().ActiveSelf());
}

// With dontNeedCloseAnimation set, a close hides the screen at once; otherwise the screen stays
// active while the close runs.
struct ScaleCase {
    const char* name;
    bool dontNeedCloseAnimation;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaledScreen : public ScreenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledScreen, ScaleAnimationOpensClosesAndRestartsFromTheStartScale) {
    const ScaleCase& c = GetParam();
    auto* g = w->CreateObject("Screen");
    g->SetActive(false);
    auto* scale = g->AddComponent<GUIScaleAnim>();
    scale->dontNeedCloseAnimation = c.dontNeedCloseAnimation;
    auto* s = g->AddComponent<BaseGUI>();
    g->SetActive(true);
    s->Close(nullptr);

    int opened = 0;
    s->Open(std::nullopt, [&] { ++opened; });
    // Read before any step, so Open itself has to set the starting scale of 0.7 instead of leaving
    // it to the first frame.
    EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 0.7f);
    w.StepSeconds(0.6);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 1.0f);

    s->Close(nullptr);
    if (c.dontNeedCloseAnimation) {
        EXPECT_FALSE(g->ActiveSelf()) << "closes at once";
        // A close without animation leaves no moment in which to reopen, so the remaining steps
        // apply only to the other case.
        return;
    }
    // Stops partway through the close: the screen is still active, so the next Open interrupts a
    // running animation.
    w.StepSeconds(0.25);
    EXPECT_TRUE(g->ActiveSelf());
    s->Open(std::nullopt, nullptr);
    EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 0.7f) << "a reopen restarts from the start scale";
    // By the next check the replaced close has had 0.25 + 0.6 = 0.85 s in which it could have
    // hidden the screen.
    w.StepSeconds(0.6);
    EXPECT_TRUE(g->ActiveSelf()) << "the replaced close never hides the screen";
    EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(GUIScaleAnim, ScaledScreen,
                         ::testing::Values(ScaleCase{"ReopenedDuringClose", false},
                                           ScaleCase{"NoCloseAnimation", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
