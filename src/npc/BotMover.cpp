/*
 * Passes walking orders to the agent and turns the agent's velocity back into start and stop
 * events. The agent is fetched and checked on each use, so a mover without one refuses
 * destinations and ignores speed changes.
 */
#include "src/npc/BotMover.h"

#include "engine/core/Random.h"
#include "src/npc/IBotAgent.h"

#include <algorithm>

bool BotMover::SetDestination(const glm::vec3& position, glm::vec3* reached) {
    IBotAgent* a = Agent();
    if (!a || !a->IsActiveAndEnabled()) return false;
    glm::vec3 onMesh;
    if (!a->SamplePosition(position, kSnapDistance, onMesh)) return false;
    if (!a->SetDestination(onMesh)) return false;
    // Written only after the agent accepted the point, so a failed call leaves the caller's value
    // alone.
    if (reached) *reached = onMesh;
    return true;
}

void BotMover::StopMove() {
    NavMeshAgentController::StopMove();
    isMoving = false;
    OnStopMove();
}

float BotMover::GetInteractableRange() {
    IBotAgent* a = Agent();
    const float d = a ? a->StoppingDistance() : 0.0f;
    // Squared, to be compared with a squared distance: a stopping distance of 2 gives 5, a reach
    // of about 2.24.
    return d * d + 1.0f;
}

void BotMover::SetUpgradeLevel(int level) {
    upgradeLevel_ = std::max(0, level);
    // With the default fields, level 3 gives 10 + 0.5 x 3 = 11.5.
    SetSpeed(GetSpeed(upgradeLevel_));
}

void BotMover::SetBaseSpeed(float base) {
    baseMovementSpeed = base;
    SetSpeed(GetSpeed(upgradeLevel_));
}

void BotMover::SetSpeed(float speed) {
    if (IBotAgent* a = Agent()) a->SetSpeed(speed);
}

void BotMover::SetAcceleration(float value) {
    if (IBotAgent* a = Agent()) a->SetAcceleration(value);
}

bool BotMover::MoveToRandomPosition() {
    for (int i = 0; i < kRandomDraws; ++i) {
        const glm::vec3 p = transform().Position() + engine::Random::InsideUnitSphere() * walkRadius;
        IBotAgent* a = Agent();
        glm::vec3 onMesh;
        // The floor of 0.1 keeps the search radius above zero when walkRadius is 0.
        if (a && a->SamplePosition(p, std::max(walkRadius, 0.1f), onMesh) && SetDestination(onMesh)) return true;
    }
    return false;
}

void BotMover::Update() {
    IBotAgent* a = Agent();
    const float speed = a ? glm::length(a->Velocity()) : 0.0f;
    speedPercent_ = targetSpeed > 0.0f ? std::clamp(speed / targetSpeed, 0.0f, 1.0f) : 0.0f;
    if (speed > 0.1f)
        OnStartMove();
    else
        OnStopMove();
    isMoving = speed > 0.1f;
}
