#pragma once

#include "engine/core/Component.h"
#include "src/npc/IBotAgent.h"

#include <cstdint>
#include <glm/glm.hpp>

/// A pet's legs: walks or swims straight at its destination over any ground or sea, since the
/// diver goes where the navigation mesh does not (grass, the open sea). Probes down each frame
/// to stand on the ground or float on the sea surface; turns toward where it goes.
class PetAgent : public engine::Behaviour, public IBotAgent {
public:
    static constexpr std::uint32_t kGroundLayers = (1u << 13) | (1u << 11);

    float speed = 4.0f;
    float acceleration = 30.0f;
    /// Degrees per second.
    float angularSpeed = 540.0f;
    float stoppingDistance = 0.1f;
    /// Within this of the destination the pet slows down, so it settles without jitter.
    float slowRadius = 0.8f;
    /// Off, the pet keeps its speed up to each destination (points along a path).
    bool easeIn = true;
    std::uint32_t groundLayers = kGroundLayers;
    /// The probe starts this far above the pet and reaches as far below.
    float probeHeight = 3.0f;
    float probeDepth = 6.0f;

    bool IsActiveAndEnabled() const override { return Behaviour::IsActiveAndEnabled(); }
    void SetEnabled(bool on) override { Behaviour::SetEnabled(on); }
    bool SetDestination(const glm::vec3& target) override;
    glm::vec3 Velocity() const override { return velocity_; }
    float Speed() const override { return speed; }
    void SetSpeed(float v) override { speed = v; }
    float Acceleration() const override { return acceleration; }
    void SetAcceleration(float v) override { acceleration = v; }
    float AngularSpeed() const override { return angularSpeed; }
    void SetAngularSpeed(float v) override { angularSpeed = v; }
    float StoppingDistance() const override { return stoppingDistance; }
    void SetStoppingDistance(float v) override { stoppingDistance = v; }
    /// Every point can be reached: the point itself.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const override;
    bool Raycast(const glm::vec3&, const glm::vec3&, glm::vec3&) const override { return false; }

    bool HasDestination() const { return hasDestination_; }
    glm::vec3 Destination() const { return destination_; }
    /// Puts the pet at `position` (on the ground or sea below it), standing still.
    void Warp(const glm::vec3& position);

    void Update() override;
    void OnDisable() override;

private:
    /// Height of the ground or sea under `p`; `fallback` when nothing is below.
    float GroundHeight(const glm::vec3& p, float fallback) const;

    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    bool hasDestination_ = false;
};
