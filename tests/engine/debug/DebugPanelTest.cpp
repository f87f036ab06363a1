/*
 * Tests the debug panel's list of named sections, its count of objects in a world, and its
 * behaviour in a real window. The window tests open a small window, give the renderer a GL device,
 * attach the panel and push SDL events through the window's pump, and they are skipped when the
 * window cannot be opened. They then read the effect from the panel or from the input the game
 * sees.
 */
#include "engine/debug/DebugPanel.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(DebugSections, LiveAsLongAsTheirToken) {
    auto has = [](const std::string& n) {
        auto names = DebugPanel::SectionNames();
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    {
        Subscription s = DebugPanel::AddSection("Fish", [] {});
        EXPECT_TRUE(has("Fish"));
    }
    EXPECT_FALSE(has("Fish"));
}

TEST(DebugSections, ObjectCountIncludesChildren) {
    test::TestWorld w;
    GameObject* root = w->CreateObject("Root");
    w->CreateObject("Child", root);
    w->CreateObject("Other");
    // Root, Child and Other make 3; counting only the top objects would give 2.
    EXPECT_EQ(DebugPanel::CountObjects(w.world()), 3u);
}

TEST(DebugPanelWindow, ToggleKeyOpensAndClosesItAndItRecordsFrameTimes) {
    test::TestWorld w;
    Window window;
    WindowSettings s;
    s.size = {320, 240};
    s.vsync = false;
    s.frameCap = FrameCap::Unlimited;
    if (!window.Open(s)) GTEST_SKIP() << "no GL context here";
    Renderer::Of(w.world()).SetDevice(GlDevice::Create());
    DebugPanel& panel = DebugPanel::Attach(w.world(), window);
    Subscription section = DebugPanel::AddSection("Counter", [] {});

    // Zeroed first, so key.repeat is 0 and this reads as a real press.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&key);
    window.PumpEvents(w.world());
    EXPECT_TRUE(panel.Visible());
    w.Step(2);
    EXPECT_GT(panel.FrameTimes()[0], 0.0f);
    // SDL copies the event when it is pushed, so the same variable can be sent again. No key-up
    // comes between, so the second key-down alone has to close the panel.
    SDL_PushEvent(&key);
    window.PumpEvents(w.world());
    EXPECT_FALSE(panel.Visible());
    // The window was declared after the world and is destroyed before it. Dropping the device here
    // lets it go while the GL context still exists.
    Renderer::Of(w.world()).SetDevice(nullptr);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(DebugPanelWindow, APressOnThePanelNeverReachesTheGameAndOneBesideItDoes) {
    test::TestWorld w;
    Window window;
    WindowSettings s;
    s.size = {800, 600};
    s.vsync = false;
    s.frameCap = FrameCap::Unlimited;
    if (!window.Open(s)) GTEST_SKIP() << "no GL context here";
    Renderer::Of(w.world()).SetDevice(GlDevice::Create());
    DebugPanel& panel = DebugPanel::Attach(w.world(), window);
    panel.SetVisible(true);
    w.Step(1); // drawn once: the panel has its place
    // Pins down what the clicks rely on: one point on the panel and one near the opposite corner
    // of the 800 by 600 window, clear of it.
    ASSERT_TRUE(panel.OverPanel(20, 20));
    ASSERT_FALSE(panel.OverPanel(780, 580));

    // Queues one button event, pumps it into the input and steps a frame, so the pointer state
    // read afterwards already includes it.
    auto click = [&](SDL_EventType type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        SDL_PushEvent(&e);
        window.PumpEvents(w.world());
        w.Step(1);
    };
    Input& in = Input::Of(w.world());
    // The very first click, with no mouse move before it to tell ImGui where the mouse is.
    click(SDL_MOUSEBUTTONDOWN, 20, 20);
    // Pointer may be null when there was no press to record, which counts as not down here.
    const PointerState* p = in.Pointer(0);
    EXPECT_FALSE(p && p->down) << "no ghost joystick under the panel";
    click(SDL_MOUSEBUTTONUP, 20, 20);

    click(SDL_MOUSEBUTTONDOWN, 780, 580);
    p = in.Pointer(0);
    EXPECT_TRUE(p && p->down) << "beside the panel the game steers";
    click(SDL_MOUSEBUTTONUP, 20, 20); // released over the panel: the game still gets it
    p = in.Pointer(0);
    EXPECT_FALSE(p && p->down) << "a press the game had is released even over the panel";
    Renderer::Of(w.world()).SetDevice(nullptr);
}

} // namespace
} // namespace engine
