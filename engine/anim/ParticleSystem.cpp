/*
 * Simulates one particle effect on the CPU and turns its living particles into billboards for the
 * render queue. Play seeds the generator and starts the clock; each Simulate then ages and moves
 * particles, emits those due in the elapsed time, and calls Finish once nothing is alive. playing_
 * covers emission only, while finishPending_ lasts until the finish has been handled, so an effect
 * can stop emitting and still fade out. Submit only reads the particles and evaluates the size and
 * colour curves from their age. Named presets live in a table shared by all systems and guarded by
 * a mutex.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderQueue.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Linear interpolation between keys, which must be in ascending time order; outside them the
// nearest end value holds. Keys (0, 1) and (1, 0) at t = 0.25 give 1 + (0 - 1) * 0.25 = 0.75.
float SampleCurve(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    return keys.back().value;
}

glm::vec4 SampleColor(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color.ToVec4();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color.ToVec4(), keys[i].color.ToVec4(), f);
        }
    return keys.back().color.ToVec4();
}

struct PresetTable {
    std::mutex mutex;
    // The transparent comparator lets FindPreset search with a string_view without building a
    // string.
    std::map<std::string, ParticleSettings, std::less<>> byName;
};

PresetTable& Presets() {
    static PresetTable table;
    return table;
}

} // namespace

void ParticleSystem::AddPreset(const std::string& name, const ParticleSettings& settings) {
    PresetTable& t = Presets();
    std::lock_guard lock(t.mutex);
    t.byName.insert_or_assign(name, settings);
}

// Returns a copy, so the result stays valid after the lock is released and the preset is replaced.
std::optional<ParticleSettings> ParticleSystem::FindPreset(std::string_view name) {
    PresetTable& t = Presets();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    if (it == t.byName.end()) return std::nullopt;
    return it->second;
}

// A known preset replaces all settings of the component; an unknown one is logged and the
// component's own settings stay.
void ParticleSystem::Awake() {
    if (!preset.empty()) {
        if (auto p = FindPreset(preset))
            settings = *p;
        else
            Log::Errorf("ParticleSystem on '{}': unknown preset '{}'", gameObject().Path(), preset);
    }
    // A negative maximum would turn into a huge unsigned size, hence the clamp to 0.
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
    if (playOnAwake) Play();
}

// Clearing finishPending_ means an effect cut short by deactivation neither raises OnFinished nor
// runs its stop action.
void ParticleSystem::OnDisable() {
    if (auto* system = GetWorld().GetSystem<AnimationSystem>()) system->Remove(*this);
    playing_ = false;
    finishPending_ = false;
    particles_.clear();
}

// Both ends can occur. Equal bounds return without drawing a number, so making a range fixed also
// shifts the random sequence for everything drawn after it.
float ParticleSystem::Uniform(float a, float b) {
    if (a == b) return a;
    float u = static_cast<float>(rng_() - std::minstd_rand::min()) /
              static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return a + (b - a) * u;
}

// Restarts the clock but keeps particles that are still alive from an earlier play.
void ParticleSystem::Play() {
    // Each play draws its own seed from the game's generator: same seed, same effect.
    rng_.seed(Random::NextU32() % 2147483646u + 1u);
    // The delay is negative time: with startDelay 0.5 the clock starts at -0.5 and emission begins
    // when it reaches 0.
    time_ = -static_cast<double>(settings.startDelay);
    playing_ = true;
    startPending_ = true;
    finishPending_ = true;
    rateCarry_ = 0.0f;
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
}

// Without `clear` the living particles run out their lives. finishPending_ is left alone, so a
// later Simulate still finishes the effect.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::SpawnOne() {
    // At the limit new particles are dropped, not queued, and older ones are never replaced.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    glm::vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    // A uniform height plus a uniform angle spreads points evenly over the sphere; picking two
    // uniform angles would crowd them at the poles.
    auto onSphere = [this] {
        float z = Uniform(-1.0f, 1.0f), a = Uniform(0.0f, glm::two_pi<float>());
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(a), z, r * std::sin(a));
    };
    switch (settings.shape) {
    case ParticleShape::Point:
        dir = onSphere();
        break;
    case ParticleShape::Sphere:
        dir = onSphere();
        // The cube root fills the volume evenly. With radius 2, a draw of 0.125 gives distance 2 *
        // 0.5 = 1, inside which lies one eighth of the volume.
        pos = dir * (settings.radius * std::cbrt(Uniform(0.0f, 1.0f)));
        break;
    case ParticleShape::Cone: {
        float cosMax = std::cos(glm::radians(std::clamp(settings.angle, 0.0f, 90.0f)));
        // Drawing the cosine uniformly, not the angle, spreads directions evenly over the cone's
        // solid angle.
        float c = Uniform(cosMax, 1.0f), s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        float a = Uniform(0.0f, glm::two_pi<float>());
        dir = {s * std::cos(a), c, s * std::sin(a)};
        // The square root fills the base disc evenly. Position and direction share the angle `a`,
        // so particles lean outward from the axis instead of crossing it.
        float r = settings.radius * std::sqrt(Uniform(0.0f, 1.0f));
        pos = {r * std::cos(a), 0.0f, r * std::sin(a)};
        break;
    }
    }
    Particle p;
    glm::vec3 velocity = dir * Range(settings.startSpeed);
    p.size = Range(settings.startSize);
    // World-space particles are converted once, at birth, and then no longer depend on the
    // emitter. Local ones stay in emitter space until Submit transforms them.
    if (settings.worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformVector(velocity);
        glm::vec3 s = t.LossyScale();
        // Billboards have a single size, so the three scale axes are averaged: a scale of (1, 2,
        // 3) doubles it. Absolute values keep mirrored objects from shrinking or inverting it.
        p.size *= (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
    } else {
        p.position = pos;
        p.velocity = velocity;
    }
    // Submit divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Range(settings.startLifetime));
    p.rotation = Range(settings.startRotation);
    p.color = glm::mix(settings.startColor.ToVec4(), settings.startColorAlt.ToVec4(), Uniform(0.0f, 1.0f));
    particles_.push_back(p);
}

// Emits what falls in (from, to]. Leaving out the start keeps a burst on a frame boundary from
// firing twice; includeFrom is set on the first step after Play so that bursts at time 0 are not
// lost. While emission is disabled, bursts are skipped, not postponed.
void ParticleSystem::EmitBetween(double from, double to, bool includeFrom) {
    if (!emissionEnabled_ || to < from) return;
    const double len = std::max(1e-3, static_cast<double>(settings.duration));
    long long first = settings.loop ? static_cast<long long>(std::floor(from / len)) : 0;
    long long last = settings.loop ? static_cast<long long>(std::floor(to / len)) : 0;
    // A step may touch several cycles. With duration 2, a burst at 0.5 and a step from 3.9 to 4.6,
    // cycles 1 and 2 are checked: 2.5 is past, 4.5 fires.
    for (long long k = first; k <= last; ++k)
        for (const ParticleBurst& b : settings.bursts) {
            double t = static_cast<double>(k) * len + b.time;
            if ((includeFrom ? t >= from : t > from) && t <= to) Emit(b.count);
        }
    // The fraction is carried over so low rates survive short frames: at 10 per second, steps of
    // 0.16 s give 1.6, emitting 1 and keeping 0.6, then 2.2, emitting 2.
    rateCarry_ += settings.emissionRate * static_cast<float>(to - from);
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float dt) {
    // Age and move the living first, so particles born this frame start at the emitter.
    const glm::vec3 gravityWorld(0.0f, -settings.gravity * kGravity, 0.0f);
    // Gravity pulls down in the world, so for local-space particles it is turned into the
    // emitter's frame.
    const glm::vec3 gravity = settings.worldSpace ? gravityWorld : transform().InverseTransformDirection(gravityWorld);
    // Clamped at 0 so that strong drag over a long step stops a particle instead of reversing it.
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal cheap but does not preserve
            // order. `i` stays put because the particle moved here has not been updated yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }

    if (playing_) {
        const double from = time_;
        time_ += dt;
        if (time_ >= 0.0) {
            double to = time_;
            // A one-shot effect emits nothing beyond its duration, however long the last step is;
            // a burst exactly at the end still fires.
            if (!settings.loop) to = std::min(to, static_cast<double>(settings.duration));
            EmitBetween(std::max(from, 0.0), to, startPending_);
            startPending_ = false;
            if (!settings.loop && time_ >= settings.duration) playing_ = false;
        }
    }
    if (finishPending_ && !IsAlive()) Finish();
}

// The flag is cleared before the handlers run, so a handler that calls Play sets it anew and the
// replay gets its own finish. The stop action follows the handlers in any case.
void ParticleSystem::Finish() {
    finishPending_ = false;
    OnFinished.Invoke(*this);
    switch (stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        gameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        GetWorld().Destroy(&gameObject());
        break;
    }
}

void ParticleSystem::Submit() {
    if (particles_.empty()) return;
    if (textureName_ != settings.texture) {
        textureName_ = settings.texture;
        texture_ = {};
    }
    // While the lookup yields nothing it is repeated on each Submit, so a texture added to the
    // store later is picked up.
    if (!texture_ && !textureName_.empty()) texture_ = TextureStore::Instance().Find(textureName_);
    auto& out = RenderQueue::Of(GetWorld()).Billboards();
    const Transform& t = transform();
    for (const Particle& p : particles_) {
        // Simulate removes particles once age reaches lifetime, so this stays below 1 for those it
        // has aged.
        const float life = p.age / p.lifetime;
        Billboard b;
        b.position = settings.worldSpace ? p.position : t.TransformPoint(p.position);
        const float size = p.size * SampleCurve(settings.sizeOverLife, life);
        b.size = {size, size};
        b.rotation = p.rotation;
        b.color = p.color * SampleColor(settings.colorOverLife, life);
        b.texture = texture_;
        out.push_back(b);
    }
}

} // namespace engine
