#pragma once

#include "engine/core/Ref.h"
#include "src/core/BaseState.h"

class Fish;
class FishTank;
class WorkerBot;

/// At the rest point while every served tank is full.
class WorkerIdleState : public BrivoExtension::Common::BaseState<WorkerBot> {
public:
    void Enter() override;
    void FrameUpdate() override;
    void HandleLogic() override;
};

/// To the dive point, then into the sea.
class DiveState : public BrivoExtension::Common::BaseState<WorkerBot> {
public:
    void Enter() override;
    void FrameUpdate() override;
};

/// Chases the nearest free fish of a random catchable kind until the bag is full.
class CatchFishState : public BrivoExtension::Common::BaseState<WorkerBot> {
public:
    engine::Ref<Fish> catchingFish;
    void Enter() override { catchingFish.Reset(nullptr); }
    void FrameUpdate() override;
};

/// Puts the bag's fish into tanks that take their kind, one per interaction delay.
class PopFishState : public BrivoExtension::Common::BaseState<WorkerBot> {
public:
    /// Directions tried around a tank for a delivery point the worker can walk to.
    static constexpr int kDeliveryTries = 8;
    engine::Ref<FishTank> targetFishTank;
    void Enter() override { targetFishTank.Reset(nullptr); }
    void HandleLogic() override;
    void FrameUpdate() override;

private:
    void FindTank();
};
