#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshHit.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class NavMeshWorld;

/// How hard an agent steers around the others; None still resolves overlaps.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

/// Moves its object over the navigation mesh as one agent of the world's crowd.
/// Enabling puts the agent on the nearest mesh point; moving the transform of an enabled agent
/// from outside warps it; disabling takes it off the crowd and forgets its path.
class NavMeshAgent : public Behaviour {
public:
    /// A new destination closer than this to the last one keeps the current path.
    static constexpr float kRepathDistance = 0.1f;

    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    /// Walks toward the mesh point nearest `target`. False when the agent is off (disabled)
    /// or no mesh point lies near `target`. Before the agent reaches the mesh, the request waits.
    bool SetDestination(const glm::vec3& target);
    /// The mesh point the agent walks to.
    glm::vec3 Destination() const { return destination_; }
    bool HasDestination() const { return hasDestination_; }
    /// Forgets the destination; the agent slows to a stop.
    void ResetPath();
    /// Puts the agent at the mesh point nearest `position` with no path; false when off the mesh.
    bool Warp(const glm::vec3& position);

    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    /// The path is still being searched (spread over frames by the crowd).
    bool PathPending() const;
    bool HasPath() const;
    /// Path length still to walk; 0 without a destination, infinite while the path is pending.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    /// The corners the agent is walking through next (for debug drawing).
    std::vector<glm::vec3> Corners() const;

    float Speed() const { return speed_; }
    void SetSpeed(float v);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float v);
    /// Degrees per second the owner turns toward its velocity while moving.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float v) { angularSpeed_ = v; }
    /// The agent brakes once its remaining distance is at most this.
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v);
    float Radius() const { return radius_; }
    void SetRadius(float v);
    float Height() const { return height_; }
    void SetHeight(float v);
    /// Height of the transform above the mesh surface.
    float BaseOffset() const { return baseOffset_; }
    void SetBaseOffset(float v) { baseOffset_ = v; }
    ObstacleAvoidance Avoidance() const { return avoidance_; }
    void SetAvoidance(ObstacleAvoidance v);
    /// 0 (most important) to 99: agents with a higher number give way more.
    int AvoidancePriority() const { return priority_; }
    void SetAvoidancePriority(int v);
    int AreaMask() const { return areaMask_; }
    void SetAreaMask(int v);
    /// Holds the agent where it is, keeping its path.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    friend void RegisterNavTypes();

    NavMeshWorld* Nav() const;
    bool TryAttach(NavMeshWorld& nav);
    void Detach(NavMeshWorld& nav);
    void ApplyParams();
    bool RequestTarget(NavMeshWorld& nav, const glm::vec3& target);
    void PlaceTransform(const glm::vec3& meshPoint);
    // Crowd step halves, called by NavMeshWorld in registration order.
    void BeforeCrowd(NavMeshWorld& nav);
    void AfterCrowd(NavMeshWorld& nav, float dt);
    void TurnTowardVelocity(const glm::vec3& velocity, float dt);
    void MeshReplaced();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    ObstacleAvoidance avoidance_ = ObstacleAvoidance::Low;
    int priority_ = 50;
    int areaMask_ = NavArea::AllAreas;
    bool stopped_ = false;

    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool pendingDestination_ = false;
    bool braking_ = false;
    bool arriving_ = false;
    bool warnedOffMesh_ = false;
    glm::vec3 requested_{0.0f};
    glm::vec3 destination_{0.0f};
    glm::vec3 written_{0.0f};
    float remaining_ = 0.0f;
};

} // namespace engine
