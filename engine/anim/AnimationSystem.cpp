/*
 * Keeps one list of animators and one of particle systems, and steps each list from its own world
 * hook. The shared templates pair list membership with the item's registered_ flag, which also
 * tells a running step whether an item in its copy is still wanted. Each item gets scaled or
 * unscaled delta time by its own setting.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    animatorHook_ = world.AddHook(Stage::Agents, 1000, [this] { StepAnimators(); });
    particleHook_ = world.AddHook(Stage::Late, 500, [this] { StepParticles(); });
}

AnimationSystem& AnimationSystem::Of(World& world) {
    // Creates the system on first use. Animator::OnDisable calls GetSystem instead, so disabling
    // does not create one.
    if (auto* s = world.GetSystem<AnimationSystem>()) return *s;
    return world.AddSystem<AnimationSystem>(world);
}

template <class T> void AnimationSystem::AddTo(std::vector<Ref<T>>& list, T& item) {
    if (item.registered_) return;
    item.registered_ = true;
    list.emplace_back(&item);
}

template <class T> void AnimationSystem::RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    // The flag answers a repeated removal without searching the list.
    if (!item.registered_) return;
    item.registered_ = false;
    auto it = std::find_if(list.begin(), list.end(), [&item](const Ref<T>& r) { return r.Get() == &item; });
    if (it != list.end()) list.erase(it);
}

// Steps over a copy: listeners run inside a step and may enable or disable others.
template <class T, class F>
void AnimationSystem::StepAll(const std::vector<Ref<T>>& list, std::vector<Ref<T>>& scratch, F&& step) {
    // Items added during the step wait for the next one. Assigning into the scratch list reuses
    // its capacity from frame to frame.
    scratch.assign(list.begin(), list.end());
    for (const Ref<T>& r : scratch) {
        T* item = r.Get();
        // A listener run earlier in this pass may have destroyed or removed the item.
        if (item && item->registered_) step(*item);
    }
    scratch.clear();
}

void AnimationSystem::Add(Animator& animator) {
    AddTo(animators_, animator);
}
void AnimationSystem::Remove(Animator& animator) {
    RemoveFrom(animators_, animator);
}
void AnimationSystem::Add(ParticleSystem& particles) {
    AddTo(particles_, particles);
}
void AnimationSystem::Remove(ParticleSystem& particles) {
    RemoveFrom(particles_, particles);
}

void AnimationSystem::StepAnimators() {
    const TimeState& clock = world_.Clock();
    StepAll(animators_, animatorScratch_, [&clock](Animator& a) {
        a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    });
}

void AnimationSystem::StepParticles() {
    const TimeState& clock = world_.Clock();
    StepAll(particles_, particleScratch_, [&clock](ParticleSystem& p) {
        p.Simulate(p.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
        p.Submit();
    });
}

} // namespace engine
