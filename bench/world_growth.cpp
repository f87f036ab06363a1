// Headless frame time as the world grows from 600 to 50,000 objects: groups of ten (a root, three
// children, six grandchildren) with a collider each, one group in ten turning every frame, and
// every group's behaviour reading its collider and a leaf's position as game code does.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

class GroupBehaviour : public Behaviour {
public:
    bool turns = false;
    GameObject* leaf = nullptr;
    float seen = 0.0f;
    void Update() override {
        if (turns) transform().Rotate({0.0f, 30.0f * Time::DeltaTime(), 0.0f});
        if (auto* box = GetComponent<BoxCollider>()) seen += box->size.x;
        seen += leaf->transform().Position().y;
    }
};

void BuildGroup(World& world, int i) {
    GameObject* root = world.CreateObject("Group");
    root->transform().SetPosition({float(i % 100) * 6.0f, 0.0f, float(i / 100) * 6.0f});
    auto* box = root->AddComponent<BoxCollider>();
    box->size = {2.0f, 1.0f, 2.0f};
    GameObject* leaf = nullptr;
    for (int c = 0; c < 3; ++c) {
        GameObject* child = world.CreateObject("Part", root);
        child->transform().SetLocalPosition({float(c) - 1.0f, 0.5f, 0.0f});
        for (int g = 0; g < 2; ++g) {
            leaf = world.CreateObject("Leaf", child);
            leaf->transform().SetLocalPosition({0.0f, 0.3f + 0.2f * float(g), 0.0f});
        }
    }
    auto* b = root->AddComponent<GroupBehaviour>();
    b->turns = i % 10 == 0;
    b->leaf = leaf;
}

void BM_HeadlessFrame(benchmark::State& state) {
    const int objects = int(state.range(0));
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    PhysicsWorld::Of(world);
    for (int i = 0; i < objects / 10; ++i)
        BuildGroup(world, i);
    for (int i = 0; i < 5; ++i)
        world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["objects"] = objects;
    // Seconds per object and frame: flat across the rows when the frame grows linearly.
    state.counters["per_object"] = benchmark::Counter(double(objects) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrame)
    ->Arg(600)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(40000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
