#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

#include <vector>

namespace engine {
class NavMeshObstacle;
}

/// On each tank model: its normal and broken looks and the obstacles that keep walkers out.
class FishTankModel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
    engine::Ref<engine::GameObject> normalModel;
    engine::Ref<engine::GameObject> brokenModel;

    void SetBroken(bool isBroken);
    /// Every obstacle on after `delayTime` game seconds (at once when the model is not running).
    void ActiveObstacles(float delayTime);
    bool IsBrokenShown() const { return brokenShown_; }

private:
    void EnableObstacles();

    engine::RoutineHandle obstacleRoutine_;
    bool brokenShown_ = false;
};
