#pragma once

#include "engine/anim/ParticleSettings.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/TextureStore.h"

#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One live particle; position and velocity are in world space or the emitter's local space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    glm::vec4 color{1.0f};
};

/// A billboard particle effect. Simulated by the AnimationSystem each frame (Late stage)
/// and drawn by pushing billboards into the world's RenderQueue. Plays on every activation
/// when `playOnAwake`, so a pooled effect replays each time it is handed out.
class ParticleSystem : public Behaviour {
public:
    ParticleSettings settings;
    /// Name of a preset (see AddPreset) that replaces `settings` when the component wakes;
    /// empty keeps `settings`.
    std::string preset;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

    /// Makes `settings` known as `name` to every particle system's `preset`; a later call
    /// with the same name replaces it. The game adds its effects at start-up.
    static void AddPreset(const std::string& name, const ParticleSettings& settings);
    static std::optional<ParticleSettings> FindPreset(std::string_view name);

    /// Raised once per play when emission is over and the last particle has died.
    Event<ParticleSystem&> OnFinished;

    /// Starts (or restarts) emission after `settings.startDelay`; live particles are kept.
    void Play();
    /// Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Spawns `count` particles now (capped by maxParticles).
    void Emit(int count);
    /// Pauses or resumes emission without stopping the effect's clock.
    void SetEmission(bool enabled) { emissionEnabled_ = enabled; }
    bool EmissionEnabled() const { return emissionEnabled_; }

    /// Emission is running (or waiting for its delay).
    bool IsPlaying() const { return playing_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    /// Seconds since Play, negative during the start delay.
    double PlaybackTime() const { return time_; }

    /// Advances by `dt` seconds: ages, moves and spawns particles, raises OnFinished.
    void Simulate(float dt);
    /// Pushes the live particles into the render queue as billboards.
    void Submit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Uniform(float a, float b);
    float Range(const glm::vec2& r) { return Uniform(r.x, r.y); }
    void SpawnOne();
    void EmitBetween(double from, double to, bool includeFrom);
    void Finish();

    std::vector<Particle> particles_;
    double time_ = 0.0;
    bool playing_ = false;
    bool startPending_ = false;
    bool emissionEnabled_ = true;
    bool finishPending_ = false;
    float rateCarry_ = 0.0f;
    std::minstd_rand rng_{1u};
    TextureId texture_;
    std::string textureName_;
    bool registered_ = false;
    friend class AnimationSystem;
};

} // namespace engine
