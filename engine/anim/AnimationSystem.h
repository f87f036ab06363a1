#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Animator;
class ParticleSystem;

/// Steps every live animator and particle system of a world once per frame:
/// animators in the Agents stage (order 1000, after navigation agents, before LateUpdate),
/// particles in the Late stage (order 500, after the camera and world UI) so they spawn from
/// final emitter poses and reach the render queue before Render.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);

    /// Adds to the world (once) and returns its system.
    static AnimationSystem& Of(World& world);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);

    void StepAnimators();
    void StepParticles();

    std::size_t AnimatorCount() const { return animators_.size(); }
    std::size_t ParticleSystemCount() const { return particles_.size(); }

private:
    template <class T> static void AddTo(std::vector<Ref<T>>& list, T& item);
    template <class T> static void RemoveFrom(std::vector<Ref<T>>& list, T& item);
    template <class T, class F>
    static void StepAll(const std::vector<Ref<T>>& list, std::vector<Ref<T>>& scratch, F&& step);

    World& world_;
    std::vector<Ref<Animator>> animators_, animatorScratch_;
    std::vector<Ref<ParticleSystem>> particles_, particleScratch_;
    Subscription animatorHook_, particleHook_;
};

} // namespace engine
