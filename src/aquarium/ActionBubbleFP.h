/*
 * Adapts a follow point to the repair bubble interface, creating or removing the follower and
 * passing the tap callback on to it.
 */
#pragma once

#include "src/aquarium/ActionBubbleFUI.h"
#include "src/aquarium/IRepairBubble.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a tank's repair bubble floats.
class ActionBubbleFP : public UIFollowPoint<ActionBubbleFUI>, public IRepairBubble {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/ActionBubbleFUI";

    // Without a follower the callback is dropped and nothing is shown.
    void Show(std::function<void()> click) override {
        if (ActionBubbleFUI* f = Follower()) f->Show(std::move(click));
    }
    void DestroyBubble() override { DestroyFollower(); }
    bool IsShown() const override { return HasFollower(); }

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
