/*
 * Switches a tank model between its normal and broken looks, and turns its navigation obstacles
 * on, either at once or after a delay.
 */
#include "src/aquarium/FishTankModel.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/routine/Routine.h"

void FishTankModel::SetBroken(bool isBroken) {
    brokenShown_ = isBroken;
    if (engine::GameObject* g = normalModel.Get()) g->SetActive(!isBroken);
    if (engine::GameObject* g = brokenModel.Get()) g->SetActive(isBroken);
}

void FishTankModel::ActiveObstacles(float delayTime) {
    // A pending delay is dropped first, so the newest call alone decides when the obstacles come
    // on.
    if (obstacleRoutine_.Valid()) StopRoutine(obstacleRoutine_);
    obstacleRoutine_ = {};
    if (delayTime <= 0.0f || !gameObject().ActiveInHierarchy()) {
        EnableObstacles();
        return;
    }
    obstacleRoutine_ = StartRoutine(engine::DelayThen(delayTime, [this] { EnableObstacles(); }));
}

void FishTankModel::EnableObstacles() {
    for (auto& o : obstacles)
        if (engine::NavMeshObstacle* obstacle = o.Get()) obstacle->SetEnabled(true);
}
