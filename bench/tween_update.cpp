// Cost of advancing 10,000 live tweens against a bare loop doing the same eased lerp over
// plain structs. Reports ns per tween, the ratio to the bare loop (goal <= 2) and heap
// allocations per frame (goal 0).
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include "bench/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int kTweens = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

// State of one tween as the bare loop keeps it. out is borrowed, so the vector it points into must
// not be resized.
struct Plain {
    float from, to, elapsed, duration;
    float* out;
};

// Advances each item by one frame. The min holds t at 1 once the duration is over, so the value
// would stop at to; it uses the engine's own easing, which leaves bookkeeping as the difference.
void BareFrame(std::vector<Plain>& plain) {
    for (Plain& p : plain) {
        p.elapsed += kFrame;
        float t = std::min(p.elapsed / p.duration, 1.0f);
        float e = engine::EaseValue(engine::Ease::OutQuad, t);
        *p.out = p.from + (p.to - p.from) * e;
    }
}

// Times 2000 frames of 10,000 items and divides by the 20 million steps. The duration of 1e6
// seconds keeps items far from their end, as 2000 frames cover about 33 seconds.
double BareNsPerItem() {
    std::vector<float> out(kTweens);
    std::vector<Plain> plain(kTweens);
    for (int i = 0; i < kTweens; ++i)
        plain[i] = {0.0f, 1.0f + float(i), 0.0f, 1e6f, &out[i]};
    constexpr int kFrames = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        BareFrame(plain);
        // Makes the compiler treat the written values as observed, so the loop isn't optimised
        // away.
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> ns = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(out.data());
    return ns.count() / (double(kFrames) * kTweens);
}

void BM_BareLoop(benchmark::State& state) {
    std::vector<float> out(kTweens);
    std::vector<Plain> plain(kTweens);
    for (int i = 0; i < kTweens; ++i)
        plain[i] = {0.0f, 1.0f + float(i), 0.0f, 1e6f, &out[i]};
    for (auto _ : state) {
        BareFrame(plain);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_BareLoop);

void BM_TweenUpdate(benchmark::State& state) {
    engine::World world;
    engine::TweenRunner& runner = engine::TweenRunner::Of(world);
    std::vector<float> out(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // The callbacks hold a raw pointer into out, which therefore keeps its size from here on.
        float* v = &out[i];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i), 1e6f);
    }
    runner.Advance(kFrame, false); // first step reads the start values
    // Measured in the same run and before the timed loop, so the ratio compares like with like.
    const double bare = BareNsPerItem();
    long long allocations = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Reading the counter on both sides of Advance leaves out allocations made elsewhere.
        long long before = bench::allocations.load(std::memory_order_relaxed);
        runner.Advance(kFrame, false);
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> ns = std::chrono::steady_clock::now() - start;
    const double perTween = ns.count() / (double(state.iterations()) * kTweens);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["ns_per_tween"] = perTween;
    state.counters["bare_ns_per_item"] = bare;
    state.counters["ratio_vs_bare"] = perTween / bare;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_TweenUpdate);

} // namespace

BENCHMARK_MAIN();
