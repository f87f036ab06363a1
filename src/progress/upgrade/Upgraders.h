#pragma once

#include "engine/core/Ref.h"
#include "src/progress/upgrade/Upgrader.h"

#include <vector>

class BotMover;
class FisherMan;
class FishermanAnimator;
class PlayerMover;
class SwimSet;

/// The diver's movement speed.
class PlayerSpeedUpgrader : public Upgrader {
public:
    engine::Ref<PlayerMover> mover;
    void SetUpgradeLevel(int level) override;
};

/// The diver's bag capacity.
class BagCapacityUpgrader : public Upgrader {
public:
    engine::Ref<FisherMan> target;
    void SetUpgradeLevel(int level) override;
};

/// The dive styles the diver may pick from, and the fins that go with them.
class DiveStyleUpgrader : public Upgrader {
public:
    engine::Ref<SwimSet> swimSet;
    engine::Ref<FishermanAnimator> characterAnimationController;
    void SetUpgradeLevel(int level) override;
    /// The new fins are put on for the length of the show.
    void OnUpgrade() override;
};

/// The walking speed of hired bots.
class BotSpeedUpgrader : public Upgrader {
public:
    engine::Ref<BotMover> mover;
    /// Further bots sharing the record (a map may hire several).
    std::vector<engine::Ref<BotMover>> movers;
    void SetUpgradeLevel(int level) override;
};
