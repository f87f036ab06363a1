// Frame time of the first map as shipped (scene file, procedural art, every component it holds):
// simulation only (no render device) and drawn at 1280x720 by whatever GL the machine has.
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

int CountObjects(const GameObject& g) {
    int n = 1;
    for (const auto& c : g.Children())
        n += CountObjects(*c);
    return n;
}

struct MapRun {
    MemoryPreferenceStore prefs;
    std::unique_ptr<ScopedPreferenceStore> installed;
    Window window;
    std::unique_ptr<World> world;
    bool windowed = false;
    int objects = 0;

    bool Build() {
        installed = std::make_unique<ScopedPreferenceStore>(prefs);
        AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        AnimatorController::SetContentRoot(AQUARIUM_CONTENT_DIR);
        game::RegisterAllTypes();
        WindowSettings s;
        s.size = {1280, 720};
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        windowed = window.Open(s);
        world = std::make_unique<World>();
        world->Clock().fixedDeltaTime = 1.0f / 60.0f;
        auto layers = AssetStore::Instance().ReadJson("Physics/Layers");
        if (!layers || !PhysicsWorld::Of(*world).LoadMatrix(*layers)) return false; // as the game starts its world
        if (windowed) {
            auto device = GlDevice::Create();
            if (device) Renderer::Of(*world).SetDevice(std::move(device));
        } else {
            Screen::SetSize({1280, 720});
        }
        InstallSceneLoader();
        std::string error;
        if (!world->Scenes().LoadScene("Map 0", &error)) return false;
        for (int i = 0; i < 30; ++i)
            world->Step(1.0f / 60.0f); // past start-up work
        for (const auto& r : world->Scenes().ActiveScene().Roots())
            objects += CountObjects(*r);
        // The same frame every run, to compare pictures between builds.
        const char* shot = std::getenv("AQUARIUM_BENCH_SHOT");
        if (shot && windowed) SavePng(window.Capture(), shot);
        return true;
    }
};

// One drawn frame, finished: a function of its own so callgrind can count just the frames
// (--toggle-collect='*DrawOneFrame*'), the instruction count being steadier than the clock.
__attribute__((noinline)) void DrawOneFrame(World& world) {
    world.Step(1.0f / 60.0f);
    glFinish();
}

MapRun& TheMap() {
    static MapRun run;
    static bool ok = run.Build();
    if (!ok) std::abort();
    return run;
}

void BM_MapSimulationOnly(benchmark::State& state) {
    MapRun& m = TheMap();
    Renderer& r = Renderer::Of(*m.world);
    r.SetDevice(nullptr);
    for (auto _ : state)
        m.world->Step(1.0f / 60.0f);
    if (m.windowed) r.SetDevice(GlDevice::Create());
    state.counters["objects"] = m.objects;
}
BENCHMARK(BM_MapSimulationOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Arg: 0 = as shipped, single-sampled (where a software rasteriser settles), 1 = without sun
// shadows, 2 and 3 = the scene at render scale 0.75 and 0.5, 4 = as shipped with anti-aliasing.
void BM_MapDrawn1280x720(benchmark::State& state) {
    MapRun& m = TheMap();
    if (!m.windowed) {
        state.SkipWithError("no window (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    engine::GameObject* sunObject = m.world->Find("Sun");
    Light* sun = sunObject ? sunObject->GetComponent<Light>() : nullptr;
    if (sun) sun->shadows = state.range(0) != 1;
    Renderer& renderer = Renderer::Of(*m.world);
    renderer.SetRenderScale(state.range(0) == 2 ? 0.75f : state.range(0) == 3 ? 0.5f : 1.0f);
    renderer.SetAntiAliasing(state.range(0) == 4);
    for (auto _ : state)
        DrawOneFrame(*m.world);
    const RenderStats& st = Renderer::Of(*m.world).Stats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["instances"] = st.instances;
    state.counters["objects"] = m.objects;
    state.counters["samples"] = renderer.Device().Samples();
    if (sun) sun->shadows = true;
    renderer.SetAntiAliasing(true);
    renderer.SetRenderScale(1.0f);
}
// CPU time counts every thread of the process (the rasteriser's too).
BENCHMARK(BM_MapDrawn1280x720)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Twelve frames as shipped, exactly: for instruction counts under callgrind (divide by 12).
// Arg: 1 = anti-aliased (as shipped), 0 = without.
void BM_MapDrawnTwelveFrames(benchmark::State& state) {
    MapRun& m = TheMap();
    if (!m.windowed) {
        state.SkipWithError("no window (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Renderer& renderer = Renderer::Of(*m.world);
    renderer.SetAntiAliasing(state.range(0) != 0);
    m.world->Step(1.0f / 60.0f); // new targets
    for (auto _ : state)
        for (int i = 0; i < 12; ++i)
            DrawOneFrame(*m.world);
    renderer.SetAntiAliasing(true);
}
BENCHMARK(BM_MapDrawnTwelveFrames)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
