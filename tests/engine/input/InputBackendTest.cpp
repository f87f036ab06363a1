/*
 * Checks input from raw SDL events and from scripted drags up to the keys, axes and pointers a
 * game reads. The SDL tests build events by hand, feed them to the translator with a size of 200
 * by 100, and step the world before reading the state. The scripted tests run at 0.1 seconds a
 * frame, so the position at each step can be worked out beforehand. The deadzone cases are plain
 * numbers and need no world.
 */
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DeadzoneCase {
    glm::vec2 raw;
    glm::vec2 expected;
};
// GoogleTest finds this through the type's namespace and uses it to print the case, where it would
// otherwise show raw bytes.
void PrintTo(const DeadzoneCase& c, std::ostream* os) {
    *os << c.raw.x << "," << c.raw.y << "->" << c.expected.x << "," << c.expected.y;
}

class Deadzone : public ::testing::TestWithParam<DeadzoneCase> {};

TEST_P(Deadzone, RestsInsideAndRescalesOutsideKeepingDirection) {
    // With a zone of 0.2, a push of 0.6 becomes (0.6 - 0.2) / (1 - 0.2) = 0.5. The raw (0.15, 0.1)
    // is about 0.18 long, inside the zone, and reads as zero.
    glm::vec2 v = Input::RadialDeadzone(GetParam().raw, 0.2f);
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Stick, Deadzone,
                         ::testing::Values(DeadzoneCase{{0.15f, 0.1f}, {0, 0}}, DeadzoneCase{{0.6f, 0}, {0.5f, 0}},
                                           DeadzoneCase{{0, -1}, {0, -1}},
                                           // a corner beyond the rim reads full length, not more
                                           DeadzoneCase{{1, 1}, {0.70711f, 0.70711f}}));

class SdlFeed : public ::testing::Test {
protected:
    Input& in() { return Input::Of(w.world()); }
    void Feed(SDL_Event e) { sdl.HandleEvent(e, in(), {200, 100}); }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // The device id in which matters: SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from
    // a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, unlike the mouse, which
    // comes in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    test::TestWorld w;
    SdlInput sdl;
};

TEST_F(SdlFeed, KeysArriveByLowerCaseNameAndRepeatsAreNoPresses) {
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    Feed(Key(SDL_KEYDOWN, SDLK_a));
    w.Step();
    EXPECT_TRUE(in().GetKeyDown("space"));
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), -1.0f);
    // Space has not been let go, so it still counts as held, but an automatic repeat must not look
    // like a new press.
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    w.Step();
    EXPECT_TRUE(in().GetKey("space"));
    EXPECT_FALSE(in().GetKeyDown("space"));
    Feed(Key(SDL_KEYUP, SDLK_SPACE));
    w.Step();
    EXPECT_TRUE(in().GetKeyUp("space"));
    EXPECT_EQ(SdlInput::KeyName(SDLK_F12), "f12");
    EXPECT_EQ(SdlInput::KeyName(SDLK_LEFT), "left");
}

TEST_F(SdlFeed, MouseIsFingerZeroAndTouchEmulatedClicksAreIgnored) {
    // Taking the made-up click as well as the touch would count one finger twice.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    w.Step();
    EXPECT_EQ(in().Pointer(0), nullptr);
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    w.Step();
    ASSERT_NE(in().Pointer(0), nullptr);
    EXPECT_TRUE(in().Pointer(0)->pressedThisFrame);
    EXPECT_EQ(in().Pointer(0)->position, glm::vec2(10, 20));
}

TEST_F(SdlFeed, FingersGetSmallIdsInPixelsAndFreeThemOnLift) {
    // SDL's ids can be any number. They become 1 and 2 in order of touching, and 0 stays with the
    // mouse.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.25f, 1.0f));
    w.Step();
    ASSERT_NE(in().Pointer(1), nullptr);
    ASSERT_NE(in().Pointer(2), nullptr);
    // Half of 200 by 100 is (100, 50); the second finger's 0.25 and 1.0 give (50, 100).
    EXPECT_EQ(in().Pointer(1)->position, glm::vec2(100, 50));
    EXPECT_EQ(in().Pointer(2)->position, glm::vec2(50, 100));
    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // The lift and the new touch fall in the same frame. Finger 42 still holds 2, so the new one
    // must get 1, freed just before.
    Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    w.Step();
    ASSERT_NE(in().Pointer(1), nullptr) << "a lifted finger's id is handed out again";
    EXPECT_TRUE(in().Pointer(1)->pressedThisFrame);
}

class ScriptedPointer : public ::testing::Test {
protected:
    Input& in() { return Input::Of(w.world()); }
    test::TestWorld w{0.1f};
};

TEST_F(ScriptedPointer, DragPressesMovesOverTimeAndReleasesAtTheEnd) {
    // 100 pixels in 0.5 seconds is 20 per 0.1 second frame: 20 after the first step, 60 after
    // three and 100 after five.
    in().ScriptDrag({0, 0}, {100, 0}, 0.5f);
    w.Step();
    const PointerState* p = in().Pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressedThisFrame);
    EXPECT_NEAR(p->position.x, 20.0f, 1e-3f);
    w.Step(2);
    // p was fetched before these steps and is read again, so it must keep pointing at the live
    // state.
    EXPECT_TRUE(p->down);
    EXPECT_NEAR(p->position.x, 60.0f, 1e-3f);
    EXPECT_NEAR(p->delta.x, 20.0f, 1e-3f);
    w.Step(2);
    // The last move and the release share the fifth step, so the drag ends exactly on its target.
    EXPECT_TRUE(p->releasedThisFrame);
    EXPECT_EQ(p->position, glm::vec2(100, 0));
    EXPECT_FALSE(in().ScriptBusy());
}

TEST_F(ScriptedPointer, TapAndReleaseAllLeaveNothingHeld) {
    // Down and up before a single step: both flags must show in that one frame, or a quick tap
    // would be lost.
    in().ScriptDown({5, 5});
    in().ScriptUp({5, 5});
    w.Step();
    const PointerState* p = in().Pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressedThisFrame && p->releasedThisFrame);
    EXPECT_FALSE(p->down);
    in().ScriptDrag({0, 0}, {50, 50}, 1.0f);
    in().ReleaseAll(); // focus lost in the same frame the press was fed
    w.Step();
    EXPECT_FALSE(in().Pointer(0)->down);
    // 20 steps are 2 seconds, twice the length of the cancelled drag, so anything left of the
    // script would show by now.
    w.Step(20);
    EXPECT_FALSE(in().Pointer(0)->down) << "the cancelled drag must not press again";
}

} // namespace
} // namespace engine
