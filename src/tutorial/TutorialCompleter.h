#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/tutorial/Tutorial.h"

#include <vector>

class BaseBuyZone;
class FishTank;
class LockedFeature;
class PlayerTrigger;
class ShowGUIPoint;

/// Finishes the tutorial on its object when its event happens.
class TutorialCompleter : public engine::Behaviour {
public:
    engine::Ref<Tutorial> tutorial;

    void Awake() override;
    virtual void Complete();

protected:
    std::vector<engine::Subscription> subscriptions_;
};

/// Money dropped into the buy zone. A zone that is sold or gone finishes the step at once,
/// since no money will ever drop there.
class OnDropMoneyTutorialCompleter : public TutorialCompleter {
public:
    engine::Ref<BaseBuyZone> buyZone;
    void Start() override;
    void Update() override;
};

/// A fish pushed into the tank.
class PushFishTutorialCompleter : public TutorialCompleter {
public:
    engine::Ref<FishTank> tank;
    void Start() override;
};

/// Money earned (a pile collected) while the tutorial runs.
class EarnMoneyTutorialCompleter : public TutorialCompleter {
public:
    void Start() override;
};

/// The diver reaches this object's player trigger, which is on only while the tutorial runs.
class ReachPointTutorialCompleter : public TutorialCompleter {
public:
    void Awake() override;

private:
    engine::Ref<PlayerTrigger> trigger_;
};

/// The world point opens its screen.
class ShowGUITutorialCompleter : public TutorialCompleter {
public:
    engine::Ref<ShowGUIPoint> showPoint;
    void Start() override;
};

/// The feature unlocks (or already is when the object wakes).
class UnlockFeatureTutorialCompleter : public TutorialCompleter {
public:
    engine::Ref<LockedFeature> lockedFeature;
    void Start() override;
};
