// Frame time of a busy map at 1280x720 under whatever GL the machine has (llvmpipe in CI),
// against drawing the same triangles as bare instanced batches through the same device.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

Mesh FishMesh(Color body, Color fin) {
    Mesh sphere = MeshKit::Sphere(0.5f, 10, 6);
    Mesh tail = MeshKit::Cone(0.35f, 0.5f, 6);
    Mesh finMesh = MeshKit::Box({0.05f, 0.25f, 0.3f});
    glm::mat4 bodyM = glm::scale(glm::mat4(1.0f), {0.45f, 0.6f, 1.0f});
    glm::mat4 tailM =
        glm::translate(glm::mat4(1.0f), {0, 0, -0.6f}) * glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0});
    glm::mat4 finM = glm::translate(glm::mat4(1.0f), {0, 0.35f, 0});
    return MeshKit::Merge({{&sphere, bodyM, body}, {&tail, tailM, fin}, {&finMesh, finM, fin}});
}

struct Scene {
    Window window;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    GameObject* sea = nullptr;
    std::vector<GameObject*> fish;
    ViewPacket bare;

    bool Build() {
        WindowSettings s;
        s.size = {1280, 720};
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        if (!window.Open(s)) return false;
        world = std::make_unique<World>();
        world->Scenes().CreateEmptyScene("Bench");
        auto device = GlDevice::Create();
        if (!device) return false;
        Renderer::Of(*world).SetDevice(std::move(device));

        GameObject* cam = world->CreateObject("Camera");
        cam->transform().SetPosition({0, 18, -22});
        cam->transform().LookAt({0, 0, 4});
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 50;
        camera->farClipPlane = 300;
        GameObject* sunObject = world->CreateObject("Sun");
        sunObject->transform().SetEulerAngles({50, -30, 0});
        sun = sunObject->AddComponent<Light>();
        world->CreateObject("Fog")->AddComponent<Fog>();

        auto island = MeshLibrary::Instance().Add(
            "bench_island", MeshKit::Plane({60, 60}, {48, 48},
                                           [](float x, float z) {
                                               float r = std::sqrt(x * x + z * z);
                                               return 2.0f * std::cos(std::min(r / 22.0f, 1.6f)) - 0.6f +
                                                      0.15f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
                                           },
                                           {0.93f, 0.84f, 0.6f, 1}));
        GameObject* isl = world->CreateObject("Island");
        isl->AddComponent<MeshRenderer>()->SetMesh(island);
        sea = world->CreateObject("Sea");
        sea->transform().SetPosition({0, 0.0f, 0});
        auto* water = sea->AddComponent<WaterSurface>();
        water->size = {160, 160};
        water->cells = 64;
        GameObject* floor = world->CreateObject("SeaFloor");
        floor->transform().SetPosition({0, -3, 0});
        MeshShape floorShape;
        floorShape.shape = "box";
        floorShape.size = {160, 0.2f, 160};
        auto* fr = floor->AddComponent<MeshRenderer>();
        fr->material.color = {0.8f, 0.75f, 0.55f, 1};
        fr->SetShape(floorShape);

        Color kinds[5][2] = {{{1, 0.5f, 0.1f, 1}, {1, 1, 1, 1}},
                             {{0.2f, 0.5f, 1, 1}, {1, 0.9f, 0.2f, 1}},
                             {{0.9f, 0.2f, 0.5f, 1}, {0.3f, 0.1f, 0.4f, 1}},
                             {{0.3f, 0.9f, 0.4f, 1}, {0.1f, 0.4f, 0.2f, 1}},
                             {{1, 0.9f, 0.3f, 1}, {0.9f, 0.4f, 0.1f, 1}}};
        std::shared_ptr<const Mesh> fishMesh[5];
        for (int k = 0; k < 5; ++k)
            fishMesh[k] =
                MeshLibrary::Instance().Add("bench_fish" + std::to_string(k), FishMesh(kinds[k][0], kinds[k][1]));
        for (int i = 0; i < 500; ++i) {
            GameObject* f = world->CreateObject("Fish");
            float a = float(i) * 0.37f, r = 24.0f + float(i % 40) * 0.9f;
            f->transform().SetPosition({std::cos(a) * r, -0.8f - float(i % 3) * 0.4f, std::sin(a) * r});
            f->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
            f->AddComponent<MeshRenderer>()->SetMesh(fishMesh[i % 5]);
            fish.push_back(f);
        }
        MeshShape money;
        money.shape = "box";
        money.size = {0.5f, 0.12f, 0.3f};
        money.color = {0.3f, 0.8f, 0.35f, 1};
        for (int i = 0; i < 2000; ++i) {
            GameObject* m = world->CreateObject("Money");
            int stack = i / 40, level = i % 40;
            m->transform().SetPosition(
                {-12.0f + float(stack % 10) * 2.6f, 1.5f + float(level) * 0.13f, -6.0f + float(stack / 10) * 2.5f});
            m->AddComponent<MeshRenderer>()->SetShape(money);
        }

        // The same triangles with nothing else: no culling, sorting, shadows, water or fog.
        world->Step(1.0f / 60.0f);
        bare = Renderer::Of(*world).LastView();
        bare.sun = {};
        bare.fog = {};
        bare.water.clear();
        bare.shadowCasters.clear();
        return true;
    }
};

Scene& TheScene() {
    static Scene scene;
    static bool ok = scene.Build();
    if (!ok) std::abort();
    return scene;
}

// Fish circle the island so their shadows have to be drawn again every frame.
void Swim(Scene& s, float t) {
    for (std::size_t i = 0; i < s.fish.size(); ++i) {
        float a = float(i) * 0.37f + t * 0.2f, r = 24.0f + float(i % 40) * 0.9f;
        s.fish[i]->transform().SetPosition({std::cos(a) * r, -0.8f - float(i % 3) * 0.4f, std::sin(a) * r});
    }
}

// Arg: 0 = everything, 1 = without sun shadows, 2 = without the sea surface, 3 = everything
// with the fish swimming. CPU time counts every thread of the process (the rasteriser's too).
void BM_RenderScene(benchmark::State& state) {
    Scene& s = TheScene();
    s.sun->shadows = state.range(0) != 1;
    s.sea->SetActive(state.range(0) != 2);
    bool swim = state.range(0) == 3;
    float t = 0.0f;
    for (auto _ : state) {
        if (swim) Swim(s, t += 1.0f / 60.0f);
        s.world->Step(1.0f / 60.0f);
        glFinish();
    }
    if (swim) Swim(s, 0.0f);
    s.sun->shadows = true;
    s.sea->SetActive(true);
    const RenderStats& st = Renderer::Of(*s.world).Stats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["instances"] = st.instances;
    const char* shot = std::getenv("AQUARIUM_BENCH_SHOT");
    if (shot && state.range(0) == 0) SavePng(s.window.Capture(), shot);
}
BENCHMARK(BM_RenderScene)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BareInstancedDraw(benchmark::State& state) {
    Scene& s = TheScene();
    RenderDevice& d = Renderer::Of(*s.world).Device();
    for (auto _ : state) {
        d.BeginFrame({1280, 720}, {1280, 720});
        d.DrawView(s.bare);
        d.Draw2D({}, {1280, 720});
        glFinish();
    }
    state.counters["drawCalls"] = double(s.bare.opaque.size() + s.bare.transparent.size());
}
BENCHMARK(BM_BareInstancedDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
