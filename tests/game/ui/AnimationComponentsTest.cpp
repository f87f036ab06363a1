/*
 * Plays UI animation components in a small test world and compares the object's pose with the
 * expected one. A table of cases feeds one parameterised test, which starts each animation, pauses
 * game time, and checks whether it kept running or stood still before switching the object off.
 * The remaining tests cover behaviour that doesn't fit the table, such as restarts, interruption,
 * callbacks and closing. The time scale is global, so a test that changes it has to set it back.
 */
#include "app/TypeCatalog.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/AnimHelper.h"
#include "src/ui/AutoMatchCanvas.h"
#include "src/ui/BouncingAnim.h"
#include "src/ui/ButtonScale.h"
#include "src/ui/ClockWiseAnimation.h"
#include "src/ui/ComboEffect.h"
#include "src/ui/FadingSpriteRenderer.h"
#include "src/ui/GUIScaleAnim.h"
#include "src/ui/JumpAndShakeAnim.h"
#include "src/ui/NotificationAnim.h"
#include "src/ui/ObjectsScaleUpAnim.h"
#include "src/ui/ScaleAnim.h"
#include "src/ui/ScaleObject.h"
#include "src/ui/SlideAnim.h"
#include "src/ui/SpinningAnim.h"
#include "src/ui/SpringAnimation.h"
#include "src/ui/YoYoAnimation.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

namespace {

// Frames land only near the wanted moment, so scales, positions and alphas are compared with this
// margin.
constexpr float kTol = 0.03f;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, kTol));
}

/// One animation: how to start it on a fresh object, how long until the state `atEnd` checks,
/// and how it must look once stopped (by deactivating its object).
struct AnimCase {
    // Also becomes the test's name once everything but letters and digits is dropped, so names
    // must still differ after that.
    const char* name;
    /// Real time: keeps running while the game is paused.
    bool unscaled;
    // Counted from the first frame for animations that play by themselves, and from the kick for
    // those that wait.
    float seconds;
    /// Adds the components; those that play by themselves start on the first frame.
    std::function<void(engine::GameObject&)> start;
    std::function<bool(engine::GameObject&)> atEnd;
    std::function<bool(engine::GameObject&)> atRest;
    /// Starts it after the first frame, for those that wait to be told.
    std::function<void(engine::GameObject&)> kick = nullptr;
};

// The makers here capture the expected value by copy, because the returned check outlives their
// argument.
std::function<bool(engine::GameObject&)> ScaleIs(glm::vec3 s) {
    return [s](engine::GameObject& g) { return Near(g.transform().LocalScale(), s); };
}
std::function<bool(engine::GameObject&)> PositionIs(glm::vec3 p) {
    return [p](engine::GameObject& g) { return Near(g.transform().LocalPosition(), p); };
}
std::function<bool(engine::GameObject&)> ZAngleIs(float z) {
    return [z](engine::GameObject& g) {
        float a = g.transform().LocalEulerAngles().z;
        // Euler angles can come back as 340 for a turn of -20, so angles above 180 are brought
        // down by full turns before comparing.
        while (a > 180.0f)
            a -= 360.0f;
        return std::abs(a - z) < 0.5f;
    };
}
// For cases that make no claim about the pose after switching off.
bool Always(engine::GameObject&) {
    return true;
}

const AnimCase kCases[] = {
    {"ScaleAnim down to its target", true, 0.4f, [](engine::GameObject& g) { g.AddComponent<ScaleAnim>(); },
     ScaleIs(glm::vec3(0.9f)), ScaleIs(glm::vec3(1.0f))},
    {"ClockWiseAnimation swings to -angle", true, 0.5f,
     [](engine::GameObject& g) { g.AddComponent<ClockWiseAnimation>()->angle = 20.0f; }, ZAngleIs(-20.0f), Always},
    {"SpinningAnim a quarter turn", true, 1.25f, [](engine::GameObject& g) { g.AddComponent<SpinningAnim>(); },
     ZAngleIs(90.0f), Always},
    {"YoYoAnimation middle pivot from +d to -d", true, 1.0f,
     [](engine::GameObject& g) {
         // Placed before the component is added, so that 5 is the rest height. With a middle pivot
         // and a distance of 2 the object swings between 7 and 3; after 1 s it is at 3, and
         // switching off must bring it back to 5.
         g.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
         auto* y = g.AddComponent<YoYoAnimation>();
         y->pivot = AnimPivot::Middle;
         y->distance = 2.0f;
     },
     PositionIs({0.0f, 3.0f, 0.0f}), PositionIs({0.0f, 5.0f, 0.0f})},
    {"FadingSpriteRenderer to full", true, 1.0f,
     [](engine::GameObject& g) {
         g.AddComponent<engine::SpriteRenderer>();
         g.AddComponent<FadingSpriteRenderer>();
     },
     [](engine::GameObject& g) {
         return std::abs(g.GetComponent<engine::SpriteRenderer>()->material.color.a - 1.0f) < kTol;
     },
     [](engine::GameObject& g) { return g.GetComponent<engine::SpriteRenderer>()->material.color.a == 1.0f; }},
    {"NotificationAnim up and settled", true, 0.5f, [](engine::GameObject& g) { g.AddComponent<NotificationAnim>(); },
     PositionIs({0.0f, 10.0f, 0.0f}),
     [](engine::GameObject& g) { return ScaleIs(glm::vec3(1.0f))(g) && PositionIs(glm::vec3(0.0f))(g); }},
    {"BouncingAnim first bounce", true, 0.2f, [](engine::GameObject& g) { g.AddComponent<BouncingAnim>(); },
     ScaleIs({1.5f, 0.5f, 1.0f}), ScaleIs(glm::vec3(1.0f))},
    {"JumpAndShakeAnim hop up", true, 0.39f,
     [](engine::GameObject& g) {
         // The height of 100 gives the -30 in the check: moving the pivot from 0.5 to 0.2 shifts
         // it by 0.3 of the height. With the hop of 15 on top, the expected y is -15.
         g.AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
         g.AddComponent<JumpAndShakeAnim>()->autoPlay = true;
     },
     [](engine::GameObject& g) {
         // Pivot (0.5, 0.2) during the hop: 30 units below the centre's rest, plus the hop (just before
         // the pivot moves to the centre for the wiggle).
         return std::abs(g.transform().LocalPosition().y - (-30.0f + 15.0f)) < 0.5f;
     },
     [](engine::GameObject& g) {
         // The hop changes position, scale, angle and pivot, so all four must be restored when it
         // is cut short.
         return PositionIs(glm::vec3(0.0f))(g) && ScaleIs(glm::vec3(1.0f))(g) && ZAngleIs(0.0f)(g) &&
                g.GetComponent<engine::RectTransform>()->Pivot() == glm::vec2(0.5f);
     }},
    {"SlideAnim opens from the left", true, 0.5f,
     [](engine::GameObject& g) {
         // Set before the component is added, so this is the home position that the opening slide
         // has to end on.
         g.AddComponent<engine::RectTransform>()->SetAnchoredPosition({10.0f, 20.0f});
         g.AddComponent<SlideAnim>();
     },
     [](engine::GameObject& g) {
         return glm::all(glm::epsilonEqual(g.GetComponent<engine::RectTransform>()->AnchoredPosition(),
                                           glm::vec2(10.0f, 20.0f), kTol));
     },
     Always, [](engine::GameObject& g) { g.GetComponent<SlideAnim>()->Open(nullptr); }},
    {"ObjectsScaleUpAnim grows its nodes", true, 0.5f,
     [](engine::GameObject& g) {
         auto* a = g.AddComponent<ObjectsScaleUpAnim>();
         // The object lists itself as the node to grow, so the scale check can look at the same
         // object.
         a->scaleUpObjects.emplace_back(&g);
     },
     ScaleIs(glm::vec3(1.0f)), Always,
     [](engine::GameObject& g) { g.GetComponent<ObjectsScaleUpAnim>()->Open(nullptr); }},
    {"GUIScaleAnim opens to full size", true, 0.5f, [](engine::GameObject& g) { g.AddComponent<GUIScaleAnim>(); },
     ScaleIs(glm::vec3(1.0f)), Always, [](engine::GameObject& g) { g.GetComponent<GUIScaleAnim>()->Open(nullptr); }},
    {"ScaleObject highlight (game time)", false, 0.2f, [](engine::GameObject& g) { g.AddComponent<ScaleObject>(); },
     ScaleIs(glm::vec3(1.1f)), Always, [](engine::GameObject& g) { g.GetComponent<ScaleObject>()->TurnOn(nullptr); }},
    {"SpringAnimation bump (game time)", false, 0.1f, [](engine::GameObject& g) { g.AddComponent<SpringAnimation>(); },
     ScaleIs(glm::vec3(1.2f)), Always, [](engine::GameObject& g) { g.GetComponent<SpringAnimation>()->Play(nullptr); }},
    {"BouncingAnim once (game time)", false, 0.2f,
     [](engine::GameObject& g) {
         // Loop is cleared while the object is off, so the component is enabled with the value
         // already in place. A looping bounce runs on real time and a single one on game time,
         // which is why this component appears twice in the table.
         g.SetActive(false);
         g.AddComponent<BouncingAnim>()->Loop = false;
         g.SetActive(true);
     },
     ScaleIs({1.5f, 0.5f, 1.0f}), ScaleIs(glm::vec3(1.0f))},
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const AnimCase& c, std::ostream* os) {
    *os << c.name;
}

// Only for failure messages, so that a wrong pose can be read from the log.
std::string Pose(engine::GameObject& g) {
    const glm::vec3 p = g.transform().LocalPosition(), s = g.transform().LocalScale(),
                    r = g.transform().LocalEulerAngles();
    return "pos " + std::to_string(p.x) + "," + std::to_string(p.y) + " scale " + std::to_string(s.x) + "," +
           std::to_string(s.y) + " z " + std::to_string(r.z);
}

class AnimationClock : public ::testing::TestWithParam<AnimCase> {
protected:
    // Types are registered before a test creates its first object; the world itself is a member
    // and is built just before this body runs.
    AnimationClock() { game::RegisterAllTypes(); }
    // Rounds to the nearest frame. Plain truncation would lose a whole frame whenever the division
    // came out at, say, 19.99 instead of 20.
    void StepReal(float seconds) { w.Step(static_cast<int>(seconds / w.FrameDelta() + 0.5f)); }

    engine::test::TestWorld w;
};

TEST_P(AnimationClock, ReachesItsStateOnItsOwnClockAndRestsWhenDisabled) {
    const AnimCase& c = GetParam();
    engine::GameObject* g = w->CreateObject("Animated");
    c.start(*g);
    w.Step(); // Start, and a first frame of whatever plays by itself
    // An animation that plays by itself has already used one frame in the step above, so that
    // frame is taken off. One that is kicked starts from here and gets its full time.
    float seconds = c.seconds - w.FrameDelta();
    if (c.kick) {
        c.kick(*g);
        seconds = c.seconds;
    }
    const glm::vec3 scale = g->transform().LocalScale();
    // Paused only after the start, so the pause affects the playing and not the set-up.
    engine::Time::SetTimeScale(0.0f);
    StepReal(seconds);
    if (c.unscaled) {
        EXPECT_TRUE(c.atEnd(*g)) << "runs while the game is paused: " << Pose(*g);
    } else {
        // Comparing scale is enough because each game-time case in the table animates scale. One
        // that moves or turns its object would need a further check here.
        EXPECT_TRUE(Near(g->transform().LocalScale(), scale)) << "stands still while the game is paused";
        engine::Time::SetTimeScale(1.0f);
        // The same time again, now with the game running. Had the animation crept on during the
        // pause, it would be past the expected state.
        StepReal(seconds);
        EXPECT_TRUE(c.atEnd(*g)) << Pose(*g);
    }
    // No frame is stepped before the next check, so the rest pose must be set in the act of
    // switching off.
    g->SetActive(false);
    EXPECT_TRUE(c.atRest(*g)) << "a disabled animation leaves its object at rest: " << Pose(*g);
    // The scale is global and would otherwise stay at 0 for later tests. The checks above are
    // EXPECTs, which don't leave the function when they fail, so this line is still reached.
    engine::Time::SetTimeScale(1.0f);
}

// GoogleTest does not accept spaces or brackets in test names, so "BouncingAnim once (game time)"
// becomes "BouncingAnimoncegametime". The cast is needed because isalnum is undefined for negative
// char values.
INSTANTIATE_TEST_SUITE_P(Ui, AnimationClock, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
    return n;
});

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { game::RegisterAllTypes(); }
    engine::test::TestWorld w;
};

TEST_F(AnimationTest, BouncingEnabledAgainStartsNoSecondBounceAndResumesItsLoop) {
    engine::GameObject* g = w->CreateObject("Badge");
    auto* b = g->AddComponent<BouncingAnim>();
    w.Step(6);
    EXPECT_TRUE(b->IsPlaying());
    g->SetActive(false);
    EXPECT_FALSE(b->IsPlaying());
    g->SetActive(true);
    EXPECT_TRUE(b->IsPlaying()) << "a looping bounce picks up again";
    // One bounce, not two fighting: after the bounces and before the hold ends it rests at 1.
    w.StepSeconds(1.0);
    EXPECT_TRUE(Near(g->transform().LocalScale(), glm::vec3(1.0f)));

    // With the loop off and the bounce stopped, switching the object off and on must not start it
    // again.
    b->Loop = false;
    b->Stop();
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_FALSE(b->IsPlaying()) << "a stopped bounce stays stopped";
    b->AutoSetUp();
    EXPECT_TRUE(b->Loop);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(b->IsPlaying()) << "after AutoSetUp the next enable is a first one";
}

TEST_F(AnimationTest, ComboTierBoundariesAndTheBadgeHidesAfterItsShow) {
    // Pairs on both sides of each boundary: the tier rises at 50, 100, 150 and 300, and the last
    // tier has no upper end.
    const std::pair<int, int> tiers[] = {{0, 0},   {49, 0},  {50, 1},  {99, 1},  {100, 2},
                                         {149, 2}, {150, 3}, {299, 3}, {300, 4}, {5000, 4}};
    for (auto [count, tier] : tiers)
        EXPECT_EQ(ComboEffect::Tier(count), tier) << count;

    engine::GameObject* g = w->CreateObject("Combo");
    auto* text = w->CreateObject("Text")->AddComponent<engine::Text>();
    auto* combo = g->AddComponent<ComboEffect>();
    combo->comboText.Reset(text);
    // One colour for each tier, 0 to 4. Only the last has red at 1 and green at 0, so the two
    // colour checks below prove that a count of 300 picked index 4.
    combo->comboColors = {engine::Color::White(), engine::Color::Black(), engine::Color::White(),
                          engine::Color::Black(), engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    combo->ShowCombo(300);
    w.Step();
    EXPECT_TRUE(g->ActiveSelf()) << "shown before its first frame, it is not hidden by its start";
    EXPECT_EQ(text->text(), "x300");
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(text->color.g, 0.0f);
    // Twice timeScale plus the time on show, with 0.1 s to spare.
    w.StepSeconds(combo->timeScale * 2 + combo->timeShow + 0.1);
    EXPECT_FALSE(g->ActiveSelf());
}

TEST_F(AnimationTest, SpringCompletesTheRunningBumpBeforeStartingAgain) {
    auto* s = w->CreateObject("Bag")->AddComponent<SpringAnimation>();
    int first = 0, second = 0;
    s->Play([&] { ++first; });
    w.Step(3);
    // No frame runs before the next check, so this call itself must finish the first bump and
    // report it.
    s->Play([&] { ++second; });
    EXPECT_EQ(first, 1) << "the interrupted bump still reports its end";
    w.StepSeconds(0.4);
    EXPECT_EQ(second, 1);
    // Starting again in mid-bump must not take the swollen scale as the new rest size.
    EXPECT_TRUE(Near(s->transform().LocalScale(), glm::vec3(1.0f)));
}

TEST_F(AnimationTest, ButtonShrinksWhilePressedOnlyWhenInteractable) {
    for (bool interactable : {true, false}) {
        engine::GameObject* g = w->CreateObject("Button");
        g->AddComponent<engine::RectTransform>();
        auto* button = g->AddComponent<engine::Button>();
        // Turns off the button's own press effect, so that ButtonScale alone is being watched.
        button->transition = engine::Transition::None;
        button->interactable = interactable;
        auto* scale = g->AddComponent<ButtonScale>();
        int downs = 0;
        // The event is static while downs lives for one pass of the loop. The subscription is
        // declared after the counter, so it is destroyed before it.
        auto sub = ButtonScale::OnPointerDownCallback.Subscribe([&] { ++downs; });
        w.Step();
        engine::PointerEventData e;
        button->OnPointerDown(e);
        w.Step(20);
        const float pressed = g->transform().LocalScale().x;
        button->OnPointerUp(e);
        w.Step(20);
        if (interactable) {
            EXPECT_NEAR(pressed, scale->zoomInScale, kTol);
            EXPECT_EQ(downs, 1);
        } else {
            // Compared exactly, since the scale should never have been touched.
            EXPECT_EQ(pressed, 1.0f) << "a disabled button never shrinks";
            EXPECT_EQ(downs, 0);
        }
        EXPECT_NEAR(g->transform().LocalScale().x, 1.0f, kTol) << "and springs back when released";
    }
}

TEST_F(AnimationTest, SlideClosesOffScreenTowardsItsCloseSide) {
    engine::GameObject* g = w->CreateObject("Panel");
    auto* rect = g->AddComponent<engine::RectTransform>();
    auto* slide = g->AddComponent<SlideAnim>();
    slide->closeDirection = SlideAnimDirection::Down;
    bool closed = false;
    // Called before any frame has run, so closing must not depend on the component having started.
    slide->Close([&] { closed = true; });
    w.StepSeconds(0.6);
    EXPECT_TRUE(closed);
    // Closing downwards has to move the panel at least 720 units down and leave x alone.
    EXPECT_LE(rect->AnchoredPosition().y, -static_cast<float>(720));
    EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);
}

} // namespace

namespace {

TEST_F(AnimationTest, FadeAllFadesTheObjectAndItsChildrenButNotNonFadeOnes) {
    engine::GameObject* panel = w->CreateObject("Panel");
    auto* own = panel->AddComponent<engine::UiImage>();
    auto* child = w->CreateObject("Label", panel)->AddComponent<engine::Text>();
    auto* kept = w->CreateObject("Icon_non_fade", panel)->AddComponent<engine::UiImage>();
    AnimHelper::FadeAll(*panel, 1.0f, 0.0f, 0.5f);
    w.StepSeconds(0.6);
    EXPECT_NEAR(own->Alpha(), 0.0f, kTol);
    EXPECT_NEAR(child->Alpha(), 0.0f, kTol);
    // The object's name carries "non_fade", which keeps it out of the fade, so its alpha must be
    // exactly 1.
    EXPECT_EQ(kept->Alpha(), 1.0f);

    // A new fade replaces the running one instead of fighting it.
    AnimHelper::FadeAll(*panel, 0.0f, 1.0f, 0.5f);
    w.StepSeconds(0.1);
    AnimHelper::FadeAll(*panel, 1.0f, 0.0f, 0.2f);
    // By now 0.4 s have passed since the 0.5 s fade-in began. If it were still running it would be
    // pulling alpha up towards 1, so a value near 0 shows that the newer fade replaced it.
    w.StepSeconds(0.3);
    EXPECT_NEAR(own->Alpha(), 0.0f, kTol);
}

TEST_F(AnimationTest, CanvasMatchesHeightOnWideScreensAndWidthOnTallOnes) {
    // Needs no world or object, because the answer depends only on the size passed in.
    AutoMatchCanvas m;
    EXPECT_EQ(m.MatchFor({1280, 720}), 1.0f);
    EXPECT_EQ(m.MatchFor({390, 844}), 0.0f);
    EXPECT_EQ(m.MatchFor({720, 1280}), 0.0f) << "the design's own shape matches width";
    // An empty screen has no aspect ratio, and the result must still be a plain 0.
    EXPECT_EQ(m.MatchFor({0, 0}), 0.0f);
}

} // namespace
