#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/tutorial/Tutorial.h"

#include <cstdint>
#include <string>

class PathTutorial;
class StaticMariner;
class StaticMarinerSpawner;

/// Guides to the sea-floor creature nearest the diver until the diver has dived for
/// `totalStep` of them; the count is saved, so progress survives restarts. Any creature the
/// diver picks counts, the guided one or another on the way; a guided creature that goes
/// otherwise (recycled, hidden, taken by someone else) hands the guide to the next one.
class CollectStaticMarinerTutorial : public Tutorial {
public:
    static constexpr const char* kStepPrefix = "COLLECT_STATIC_MARINER_STEP_";
    static constexpr float kNextDelay = 0.1f;

    engine::Ref<StaticMarinerSpawner> staticMarinerSpawner;
    engine::Ref<PathTutorial> pathTutorialPrefab;
    int totalStep = 3;
    engine::Ref<PathTutorial> showingTutorial;

    std::string StepKey();
    int Step();

    void Begin() override;
    void Complete() override;
    /// Shows the guide to the nearest stored creature; false while there is none.
    bool ShowStep();
    void DestroyTutorial();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    StaticMariner* NearestStored() const;
    void OnCatch();

    std::uint32_t guideGeneration_ = 0;
    double beginAgainAt_ = -1.0;
    engine::Subscription divePick_;
};
