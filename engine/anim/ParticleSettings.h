#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

/// Where particles start: the emitter's origin, inside a sphere, or a cone opening along
/// the emitter's up axis (so sprays and fountains need no extra rotation).
enum class ParticleShape { Point, Sphere, Cone };

/// What an effect does to its object once it has finished (OnFinished is raised either way).
enum class ParticleStopAction { None, Disable, Destroy };

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// A point of a curve over a particle's life (time 0..1).
struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;
};

struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();
};

/// Everything that shapes one effect. Ranges are (min, max), picked uniformly per particle.
struct ParticleSettings {
    float duration = 1.0f; ///< seconds of one emission cycle
    bool loop = false;
    float startDelay = 0.0f;
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{2.0f, 2.0f};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 startRotation{0.0f, 0.0f}; ///< degrees about the view axis
    Color startColor = Color::White();
    /// Each particle's colour is picked between `startColor` and this.
    Color startColorAlt = Color::White();
    float gravity = 0.0f;      ///< multiples of 9.81 m/s² downward
    float drag = 0.0f;         ///< fraction of speed lost per second
    float emissionRate = 0.0f; ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.0f;                 ///< sphere radius, or the cone's base radius
    float angle = 25.0f;                 ///< cone half-angle in degrees
    std::vector<FloatKey> sizeOverLife;  ///< multiplies the start size; empty = 1
    std::vector<ColorKey> colorOverLife; ///< multiplies the start colour; empty = white
    int maxParticles = 100;
    /// Particles stay where they were emitted when the emitter moves.
    bool worldSpace = true;
    /// Name of a texture in the TextureStore; empty draws plain quads.
    std::string texture;
};

} // namespace engine
