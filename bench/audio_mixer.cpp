// Sound-kit synthesis (paid once per sound at first use) and the per-frame cost of the
// mixer with a full set of voices on the null output, against an empty frame.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"
#include "src/audio/SoundKit.h"

#include <benchmark/benchmark.h>

namespace {

void SynthesiseSound(benchmark::State& state, const char* name) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SoundKit::Synthesise(name));
}
BENCHMARK_CAPTURE(SynthesiseSound, coin, "coin")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SynthesiseSound, splash, "splash")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SynthesiseSound, unlock, "unlock")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SynthesiseSound, music, "music")->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state) {
    engine::World world;
    world.Scenes().CreateEmptyScene("Bench");
    engine::AudioMixer::Of(world);
    auto clip = game::SoundKit::Get("music");
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = world.CreateObject("Voice")->AddComponent<engine::AudioSource>();
        s->loop = true;
        s->outputGroup = i % 2 ? "SFX" : "Music";
        s->SetClip(clip);
        s->Play();
    }
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
}
BENCHMARK(Frame)->Arg(0)->Arg(32);

} // namespace
BENCHMARK_MAIN();
