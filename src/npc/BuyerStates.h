#pragma once

#include "src/core/BaseState.h"

class BuyerBot;
class FishTank;

/// Walks to a tank of the ordered kind and takes a fish out of it.
class BuyingState : public BrivoExtension::Common::BaseState<BuyerBot> {
public:
    /// A buyer takes exactly one fish: the first order.
    int currentOrderIndex = 0;

    void Enter() override;
    void HandleLogic() override;
    void FrameUpdate() override;

private:
    /// A tank of the current order's kind and a place near it; false when none can be had.
    bool GetNewTarget();
    /// The tank can't serve (broken, locked, empty too long): another order, or home.
    void GiveUpTank();

    double waitingSince_ = -1.0;
};

/// Walks to the first free place of the desk's queue and joins it.
class QueingState : public BrivoExtension::Common::BaseState<BuyerBot> {
public:
    void Enter() override;
    void FrameUpdate() override;

private:
    const void* slot_ = nullptr;
    bool waiting_ = false;
};

/// Faces the desk until the desk takes its money.
class PayingState : public BrivoExtension::Common::BaseState<BuyerBot> {
public:
    void FrameUpdate() override;
};

/// Walks to the nearest exit and back to the pool.
class GoHomeState : public BrivoExtension::Common::BaseState<BuyerBot> {
public:
    void Enter() override;
    void FrameUpdate() override;
};
