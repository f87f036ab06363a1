#pragma once

#include "engine/core/Ref.h"
#include "src/tutorial/Tutorial.h"

#include <cstdint>

class Fish;
class FishManager;
class PathTutorial;

/// Guides to the nearest catchable fish of the area, one fish after another, until the diver's
/// main bag is full. A fish that is caught, swims off into the pool or is respawned hands the
/// guide on to the next nearest one.
class CatchFishTutorial : public Tutorial {
public:
    static constexpr float kNextDelay = 0.1f;

    engine::Ref<FishManager> fishManager;
    engine::Ref<PathTutorial> pathTutorialPrefab;
    engine::Ref<PathTutorial> showingTutorial;

    void Begin() override;
    void Complete() override;
    void ShowStep();
    void DestroyCurrentTutorial();
    void Update() override;

private:
    bool BagIsFull() const;
    Fish* NearestLiveFish() const;

    std::uint32_t guideGeneration_ = 0;
    double nextStepAt_ = 0.0;
};
