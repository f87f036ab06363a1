#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/tutorial/Tutorial.h"

#include <memory>
#include <vector>

class BagData;
class LockedFeature;
class MarinerData;

/// Starts the tutorial on its object when its condition is met.
class TutorialTrigger : public engine::Behaviour {
public:
    engine::Ref<Tutorial> tutorial;

    void Awake() override;
    void CheckShowTutorial();

protected:
    std::vector<engine::Subscription> subscriptions_;
};

/// Starts when the diver's main bag takes a creature of the `condition` kind.
class AfterCatchFishTutorialTrigger : public TutorialTrigger {
public:
    engine::AssetRef<MarinerData> condition;
    void Start() override;

private:
    /// Kept alive while subscribed to it.
    std::shared_ptr<BagData> bag_;
};

/// Starts when `prevTutorial` completes, or at start when it already has. A predecessor that is
/// missing from the scene (a step taken out of the chain) counts as done, so the chain goes on.
class AfterCompleteTutorialTrigger : public TutorialTrigger {
public:
    engine::Ref<Tutorial> prevTutorial;
    void Start() override;
};

/// Starts when the feature unlocks, or at start when it already is.
class AfterUnlockTutorialTrigger : public TutorialTrigger {
public:
    engine::Ref<LockedFeature> conditionFeature;
    void Start() override;
};

/// Starts at start and after each level-up while the player's level is at least `level`.
class LevelUpTutorialTrigger : public TutorialTrigger {
public:
    int level = 1;
    void Start() override;
    void OnDestroy() override;

private:
    void Check();
};
