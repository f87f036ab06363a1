#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class FishManager;
class FishTank;
class WorkerBot;

/// The workers of a map and where they jump into the sea.
class WorkerManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> divePoint;
    std::vector<engine::Ref<WorkerBot>> workers;
    std::vector<engine::Ref<FishTank>> tanks;
    std::vector<engine::Ref<FishManager>> fishManagers;

    /// This object when no dive point is set.
    engine::Transform& DivePoint();
};
