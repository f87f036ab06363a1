// Cost of raising an event against a bare loop over a std::vector<std::function> doing the same
// calls, timed alternately in one run. Reports ns per raise of each, the ratio (goal <= 1.5 from 8
// handlers up; with one handler the fixed ~3 ns of re-entrancy bookkeeping dominates, goal <= 2.5)
// and heap allocations per raise (goal 0).
#include "engine/event/Event.h"

#include "bench/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {

constexpr int kRaisesPerSample = 1000;

using Clock = std::chrono::steady_clock;

void BM_EventInvoke(benchmark::State& state) {
    const int handlers = int(state.range(0));
    std::vector<long long> sums(std::size_t(handlers) * 2, 0);

    engine::Event<int> event;
    std::vector<engine::Subscription> subs;
    for (int i = 0; i < handlers; ++i) {
        long long* sum = &sums[std::size_t(i)];
        subs.push_back(event.Subscribe([sum](int v) { *sum += v; }));
    }
    std::vector<std::function<void(int)>> bare;
    for (int i = 0; i < handlers; ++i) {
        long long* sum = &sums[std::size_t(handlers + i)];
        bare.push_back([sum](int v) { *sum += v; });
    }

    double eventNs = 0.0, bareNs = 0.0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        for (int r = 0; r < kRaisesPerSample; ++r)
            event.Invoke(r);
        const auto t1 = Clock::now();
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        for (int r = 0; r < kRaisesPerSample; ++r)
            for (auto& fn : bare)
                fn(r);
        const auto t2 = Clock::now();
        benchmark::ClobberMemory();
        eventNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double raises = double(state.iterations()) * kRaisesPerSample;
    state.SetItemsProcessed(std::int64_t(raises));
    state.counters["event_ns_per_raise"] = eventNs / raises;
    state.counters["bare_ns_per_raise"] = bareNs / raises;
    state.counters["ratio_vs_bare"] = bareNs > 0.0 ? eventNs / bareNs : 0.0;
    state.counters["allocs_per_raise"] = double(allocations) / raises;
    benchmark::DoNotOptimize(sums.data());
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

} // namespace

BENCHMARK_MAIN();
