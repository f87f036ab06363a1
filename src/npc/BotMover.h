#pragma once

#include "engine/event/Event.h"
#include "src/npc/NavMeshAgentController.h"

#include <glm/glm.hpp>

/// A bot's walking: destinations snapped onto the mesh, the speed rule of the upgrades, and the
/// start/stop events read by the bot's animation.
class BotMover : public NavMeshAgentController {
public:
    /// A destination is snapped to the mesh point nearest it within this distance.
    static constexpr float kSnapDistance = 2.0f;
    static constexpr int kRandomDraws = 8;

    float walkRadius = 0.0f;
    float baseMovementSpeed = 10.0f;
    float speedIncrease = 0.5f;
    /// Speed that counts as 100 % for SpeedPercent.
    float targetSpeed = 1.0f;

    /// Raised every frame tick with the bot's motion (listeners ignore repeats).
    engine::Event<> OnStopMove;
    engine::Event<> OnStartMove;

    float SpeedPercent() const { return speedPercent_; }
    bool IsMovingNow() const { return isMoving; }

    /// Walks to the mesh point nearest `position` (within kSnapDistance) and returns it in
    /// `reached`. False, and the agent untouched, when the agent is off or no mesh point is near.
    bool SetDestination(const glm::vec3& position, glm::vec3* reached = nullptr);
    void StopMove() override;
    /// Squared distance within which the bot counts as at its target.
    float GetInteractableRange();
    /// Speed = base + increase x level, kept for later base changes.
    void SetUpgradeLevel(int level);
    int UpgradeLevel() const { return upgradeLevel_; }
    /// A new base (another medium, say) with the current upgrade level applied to it.
    void SetBaseSpeed(float base);
    float GetSpeed(int level) const { return baseMovementSpeed + speedIncrease * float(level); }
    void SetSpeed(float speed);
    void SetAcceleration(float value);
    /// Walks to a reachable point near a random point within walkRadius; false after
    /// kRandomDraws misses.
    bool MoveToRandomPosition();

    void Update() override;

private:
    float speedPercent_ = 0.0f;
    int upgradeLevel_ = 0;
    bool isMoving = false;
};
