/*
 * Fills in the settings of four particle effects and hands them out by name. Find maps a name to
 * the function that builds its settings, and Register walks Names and passes each result to the
 * particle system. The name list and the branches of Find therefore have to be changed together.
 * Every call builds a fresh value, so a caller can alter its copy freely.
 */
#include "src/art/ParticlePresets.h"

#include "engine/anim/ParticleSystem.h"

namespace game {

using engine::Color;
using engine::ParticleSettings;
using engine::ParticleShape;

// The match is exact, including case: "splash" gives nullopt.
std::optional<ParticleSettings> ParticlePresets::Find(std::string_view name) {
    if (name == "Splash") return Splash();
    if (name == "Smoke") return Smoke();
    if (name == "Coins") return Coins();
    if (name == "Sparkles") return Sparkles();
    return std::nullopt;
}

std::vector<std::string> ParticlePresets::Names() {
    return {"Splash", "Smoke", "Coins", "Sparkles"};
}

void ParticlePresets::Register() {
    // The result of Find is dereferenced unchecked, so a name listed in Names without a branch in
    // Find would be undefined behaviour here.
    for (const std::string& name : Names())
        engine::ParticleSystem::AddPreset(name, *Find(name));
}

ParticleSettings ParticlePresets::Splash() {
    ParticleSettings s;
    s.duration = 0.2f;
    s.startLifetime = {0.5f, 0.8f};
    s.startSpeed = {3.0f, 5.0f};
    s.startSize = {0.12f, 0.25f};
    s.startColor = {0.85f, 0.95f, 1.0f, 0.9f};
    s.startColorAlt = {0.55f, 0.8f, 1.0f, 0.8f};
    s.gravity = 1.0f;
    s.bursts = {{0.0f, 24}};
    s.shape = ParticleShape::Cone;
    s.radius = 0.3f;
    s.angle = 30.0f;
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.4f}};
    // Full white up to 0.7, then alpha runs to 0, so the drops fade out instead of vanishing at
    // once.
    s.colorOverLife = {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, {1, 1, 1, 0}}};
    s.maxParticles = 32;
    return s;
}

ParticleSettings ParticlePresets::Smoke() {
    ParticleSettings s;
    s.duration = 0.3f;
    s.startLifetime = {0.6f, 1.0f};
    s.startSpeed = {0.6f, 1.4f};
    s.startSize = {0.4f, 0.7f};
    s.startRotation = {0.0f, 360.0f};
    s.startColor = {0.95f, 0.95f, 0.95f, 0.85f};
    s.startColorAlt = {0.8f, 0.8f, 0.82f, 0.75f};
    s.gravity = -0.05f; // drifts up
    s.drag = 1.5f;
    s.bursts = {{0.0f, 14}};
    s.shape = ParticleShape::Sphere;
    s.radius = 0.4f;
    // Each puff swells while it fades: one that starts at 0.7 ends at 0.7 * 1.6 = 1.12.
    s.sizeOverLife = {{0.0f, 0.6f}, {1.0f, 1.6f}};
    s.colorOverLife = {{0.0f, Color::White()}, {1.0f, {1, 1, 1, 0}}};
    s.maxParticles = 20;
    return s;
}

ParticleSettings ParticlePresets::Coins() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.startLifetime = {0.8f, 1.1f};
    s.startSpeed = {4.0f, 6.0f};
    s.startSize = {0.2f, 0.28f};
    s.startRotation = {0.0f, 360.0f};
    s.startColor = {1.0f, 0.84f, 0.2f, 1.0f};
    s.startColorAlt = {1.0f, 0.7f, 0.1f, 1.0f};
    s.gravity = 1.5f;
    // Two bursts, 10 and then 6, make 16 coins at most, which fits under the cap of 24.
    s.bursts = {{0.0f, 10}, {0.15f, 6}};
    s.shape = ParticleShape::Cone;
    s.radius = 0.1f;
    s.angle = 20.0f;
    s.colorOverLife = {{0.0f, Color::White()}, {0.85f, Color::White()}, {1.0f, {1, 1, 1, 0}}};
    s.maxParticles = 24;
    return s;
}

ParticleSettings ParticlePresets::Sparkles() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = true;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {0.3f, 0.8f};
    s.startSize = {0.08f, 0.16f};
    s.startRotation = {0.0f, 45.0f};
    s.startColor = {1.0f, 1.0f, 0.8f, 1.0f};
    s.startColorAlt = {1.0f, 0.9f, 0.5f, 1.0f};
    // A steady stream in place of bursts. At 12 a second and at most 0.8 seconds of life, about 10
    // are alive at once, below the cap of 16.
    s.emissionRate = 12.0f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.5f;
    s.sizeOverLife = {{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    s.maxParticles = 16;
    return s;
}

} // namespace game
