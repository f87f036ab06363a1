// Frame cost of the animation system: a school of fish wiggling and effects running,
// against a bare loop that writes the same transforms directly.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TailWiggle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/art/ParticlePresets.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Builds a controller with a single state, Swim, whose clip lasts 0.6 s and raises its event
// halfway through. The segment paths are relative to the fish's root and must match the object
// names that School creates.
std::shared_ptr<AnimatorController> FishController() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip swim;
    swim.name = "Swim";
    swim.duration = 0.6f;
    swim.events = {{"Stroke", 0.3f}};
    auto wiggle = std::make_shared<TailWiggle>();
    wiggle->segments = {"Body", "Body/Tail", "Body/Tail/Fin"};
    swim.motions = {wiggle};
    c->clips = {swim};
    AnimatorState s;
    s.name = "Swim";
    s.clip = "Swim";
    c->states = {s};
    // Called last, once the clips and states it works on are filled in.
    c->Prepare();
    return c;
}

// The world owns the objects; the fish pointers are valid only while it lives. One controller is
// shared by the whole school.
struct School {
    World world;
    std::vector<GameObject*> fish;
    explicit School(int count) {
        world.Scenes().CreateEmptyScene("Bench");
        auto controller = FishController();
        for (int i = 0; i < count; ++i) {
            GameObject* root = world.CreateObject("Fish");
            GameObject* body = world.CreateObject("Body", root);
            GameObject* tail = world.CreateObject("Tail", body);
            world.CreateObject("Fin", tail);
            root->AddComponent<Animator>()->SetController(controller);
            fish.push_back(root);
        }
    }
};

// The school is built before the timed loop, so only frames are measured. Items are fish times
// frames.
void BM_AnimatorsFrame(benchmark::State& state) {
    School school(static_cast<int>(state.range(0)));
    for (auto _ : state)
        school.world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The same count as the baseline below, so the two times can be compared directly.
BENCHMARK(BM_AnimatorsFrame)->Arg(300);

// Baseline: an empty world frame plus writing the three yaw rotations per fish by hand.
void BM_BareWigglesFrame(benchmark::State& state) {
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    std::vector<Transform*> parts;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* root = world.CreateObject("Fish");
        GameObject* body = world.CreateObject("Body", root);
        GameObject* tail = world.CreateObject("Tail", body);
        GameObject* fin = world.CreateObject("Fin", tail);
        // Three entries per fish, always body, tail, fin; the loop below relies on this order to
        // find the segment from the index.
        parts.insert(parts.end(), {&body->transform(), &tail->transform(), &fin->transform()});
    }
    float t = 0.0f;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        t += 1.0f / 60.0f;
        // i % 3 gives each segment a lag of 0, 1 or 2 radians. At t = 0 the yaws are 0, about
        // -10.1 and about -10.9.
        for (std::size_t i = 0; i < parts.size(); ++i)
            parts[i]->SetLocalRotation(Transform::EulerToQuat({0, 12.0f * std::sin(t * 10.0f - float(i % 3)), 0}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareWigglesFrame)->Arg(300);

// Twenty running particle systems by default, with their settings assigned before Play.
void BM_EffectsFrame(benchmark::State& state) {
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = world.CreateObject("Sparkles")->AddComponent<ParticleSystem>();
        p->settings = game::ParticlePresets::Sparkles();
        p->Play();
    }
    // 120 steps are two seconds of game time, spent before timing starts.
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f); // reach a steady particle count
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EffectsFrame)->Arg(20);

} // namespace
BENCHMARK_MAIN();
