#pragma once

#include "src/core/BaseState.h"

class Pet;

/// The pet's only state: every frame it heads for its next waypoint behind the followed node.
class PetFollowingState : public BrivoExtension::Common::BaseState<Pet> {
public:
    bool lastReachTarget = false;
    float lastTimeReachTarget = 0.0f;

    void Enter() override;
    void FrameUpdate() override;
};
