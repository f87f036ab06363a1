#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"

#include <vector>

class FishTank;

/// Offers the tank model shop to a player above level 7 who keeps trying to put fish into a
/// full tank: 1.5 s after an attempt, at most once per remote delay and a remote number of
/// times per start.
class ShowPopupTrigger : public engine::Behaviour {
public:
    static constexpr int kMinLevel = 7;
    static constexpr double kShowDelay = 1.5;

    BrivoExtension::Common::DelayCaller showUpgradeTankCaller;
    /// Offers made since this component started.
    int numShowUpgradeTank = 0;

    void OnTryPushWhenFull(FishTank& tank);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowModelShop();

    std::vector<engine::Subscription> subs_;
    bool reportedMissing_ = false;
};
