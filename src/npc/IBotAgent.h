#pragma once

#include <glm/glm.hpp>

/// The navigation agent a bot walks with: the engine's crowd agent in the game, a stub in tests
/// of bot logic. A component on the bot's object implementing this is used in place of the
/// engine's agent.
class IBotAgent {
public:
    virtual ~IBotAgent() = default;
    virtual bool IsActiveAndEnabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    /// False when the agent is off or no mesh point lies near `target`.
    virtual bool SetDestination(const glm::vec3& target) = 0;
    virtual glm::vec3 Velocity() const = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float v) = 0;
    virtual float Acceleration() const = 0;
    virtual void SetAcceleration(float v) = 0;
    virtual float AngularSpeed() const = 0;
    virtual void SetAngularSpeed(float v) = 0;
    virtual float StoppingDistance() const = 0;
    virtual void SetStoppingDistance(float v) = 0;
    /// The mesh point nearest `point` within `maxDistance`.
    virtual bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const = 0;
    /// Where a straight walk from `from` to `to` leaves the mesh; false when it does not.
    virtual bool Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3& hit) const = 0;
};
