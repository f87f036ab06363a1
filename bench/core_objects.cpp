// Object model costs: cloning a 20-object template and one frame over 10,000 behaviours.
#include "engine/assets/ObjectIO.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Update is a single multiply and add, so the frame benchmark mostly shows what it costs to reach
// each behaviour.
class Spinner : public Behaviour {
public:
    float speed = 1.0f;
    float angle = 0.0f;
    Ref<GameObject> target;
    void Update() override { angle += speed * Time::DeltaTime(); }
};

// The same two floats without a base class or virtual call, for the bare loop.
struct Plain {
    float speed = 1.0f;
    float angle = 0.0f;
};

// The library may call a benchmark function several times while it looks for an iteration count,
// so the flag keeps the registration to one.
void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<Spinner>("BenchSpinner").Field("speed", &Spinner::speed).Field("target", &Spinner::target);
}

// Makes a root and 19 parts. Every fourth part becomes the next parent: Part0 to Part3 hang under
// the root, Part4 to Part7 under Part3, and so on down to Part16 to Part18 under Part15.
std::unique_ptr<GameObject> MakeTemplate() {
    auto root = std::make_unique<GameObject>("Fish");
    GameObject* parent = root.get();
    for (int i = 0; i < 19; ++i) {
        auto child = std::make_unique<GameObject>("Part" + std::to_string(i));
        auto* s = child->AddComponent<Spinner>();
        // Every part refers back to the root, so the template holds references within itself as
        // well as plain values.
        s->target.Reset(root.get());
        GameObject* c = parent->AddChild(std::move(child));
        if (i % 4 == 3) parent = c;
    }
    return root;
}

void BM_InstantiateTemplate20(benchmark::State& state) {
    Register();
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    auto tpl = MakeTemplate();
    for (auto _ : state) {
        GameObject* g = Instantiate(*tpl);
        benchmark::DoNotOptimize(g);
        // Destroying the clone is not timed, but it has to happen, or the world would grow with
        // each iteration.
        state.PauseTiming();
        world.DestroyImmediate(g);
        state.ResumeTiming();
    }
    // The root carries no Spinner, hence one component fewer than objects.
    state.SetLabel("20 objects, 19 components");
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10000Behaviours(benchmark::State& state) {
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("S")->AddComponent<Spinner>();
    // One frame runs first, so work done only on a behaviour's first frame stays out of the
    // timing.
    world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    // A rate that is then inverted gives seconds per behaviour: 10,000 in 100 microseconds print
    // as 10n.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_BareLoopOf10000Structs(benchmark::State& state) {
    // Each item is allocated separately, so the loop follows a pointer per item instead of
    // scanning one block.
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < 10000; ++i)
        items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& p : items)
            p->angle += p->speed * (1.0f / 60.0f);
        // Makes the compiler treat the results as used, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_item"] =
        benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareLoopOf10000Structs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
