#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <cstdint>
#include <vector>

class BagData;
class FishTank;
class MarinerData;
class PathTutorial;
class ReleaseFishPoint;

/// When the diver pushes into a full tank before ever releasing a fish, guides to the first
/// release point that takes that kind back to the sea; the guide goes once the bag can take
/// fish again.
class ReleaseFishTutorial : public engine::Behaviour {
public:
    engine::Ref<PathTutorial> pathTutorialPrefab;
    /// In priority order.
    std::vector<engine::Ref<ReleaseFishPoint>> releasePoints;
    engine::Ref<engine::GameObject> rootWorld;
    engine::Ref<PathTutorial> showingTutorial;
    engine::Ref<FishTank> currentTank;

    void ShowTutorial(engine::GameObject* destination);
    ReleaseFishPoint* GetReleasablePoint(const MarinerData& data) const;
    void DestroyCurrentTutorial();
    /// A push into a full tank.
    void OnTryPushWhenFull(FishTank& tank);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const BagData* MainBag() const;

    std::uint32_t guideGeneration_ = 0;
    bool lastCanGet_ = true;
    engine::Subscription fullPush_;
};
