#pragma once

#include "engine/event/Subscription.h"
#include "src/progress/LockedFeature.h"

#include <vector>

class Player;
class PlayerTrigger;

/// A point the player walks up to; it exists once unlocked and highlights while the player is near.
class BaseInteractionPoint : public LockedFeature {
public:
    /// The trigger on this object (found there when not set).
    engine::Ref<PlayerTrigger> trigger;
    /// Object carrying the highlight animation.
    engine::Ref<engine::GameObject> highlighter;

    void Awake() override;
    virtual void OnPlayerEnter(Player& player);
    virtual void OnPlayerExit(Player& player);

private:
    std::vector<engine::Subscription> subscriptions_;
};
