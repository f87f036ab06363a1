/*
 * Passes a tank's avatar, count and warning on to the follower UI. It stores none of them, so a
 * call made while there is no follower is dropped.
 */
#pragma once

#include "src/aquarium/ITankCountIndicator.h"
#include "src/aquarium/TankCountFUI.h"
#include "src/ui/follow/UIFollowPoint.h"

/// Where a tank's count floats; the tank writes to it through its count indicator.
class TankCountFP : public UIFollowPoint<TankCountFUI>, public ITankCountIndicator {
public:
    static constexpr const char* kDefaultTemplate = "templates/follow/TankCountFUI";

    // An avatar sent before a follower exists has to be sent again to show up.
    void SetAvatar(const std::string& avatar) override {
        if (TankCountFUI* f = Follower()) f->SetAvatar(avatar);
    }
    void UpdateQuantity(int quantity, int total) override {
        if (TankCountFUI* f = Follower()) f->UpdateQuantity(quantity, total);
    }
    void PlayWarningEffect() override {
        if (TankCountFUI* f = Follower()) f->PlayWarningEffect();
    }

protected:
    std::string DefaultTemplate() const override { return kDefaultTemplate; }
};
