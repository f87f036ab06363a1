#include "engine/debug/DebugPanel.h"
#include "engine/core/GameObject.h"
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

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&key);
    window.PumpEvents(w.world());
    EXPECT_TRUE(panel.Visible());
    w.Step(2);
    EXPECT_GT(panel.FrameTimes()[0], 0.0f);
    SDL_PushEvent(&key);
    window.PumpEvents(w.world());
    EXPECT_FALSE(panel.Visible());
    Renderer::Of(w.world()).SetDevice(nullptr);
}

} // namespace
} // namespace engine
