/*
 * Sends the pet to its next waypoint each frame and notes when it arrives.
 */
#include "src/transport/PetFollowingState.h"

#include "engine/core/Time.h"
#include "src/transport/Pet.h"

void PetFollowingState::Enter() {
    lastReachTarget = false;
}

void PetFollowingState::FrameUpdate() {
    if (!owner || !owner->followTarget) return;
    owner->SetDestination(owner->NextWaypoint());
    const bool reached = owner->IsReachedTarget();
    // Stamped only on the frame of arrival, not while waiting there.
    if (reached && !lastReachTarget) lastTimeReachTarget = static_cast<float>(engine::Time::GameTime());
    lastReachTarget = reached;
}
