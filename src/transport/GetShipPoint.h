#pragma once

#include "engine/core/Ref.h"
#include "src/transport/TransportBonusPoint.h"

#include <string>

class Ship;
class ShipDockPoint;

/// The shore point where the player takes the boat.
class GetShipPoint : public TransportBonusPoint {
public:
    engine::Ref<Ship> ship;
    engine::Ref<ShipDockPoint> dockPoint;
    std::string title = "Boat";
    std::string iconSprite;

    std::string IconSprite() const override { return iconSprite; }
    std::string Title() const override { return title; }
    /// Not while the boat is out.
    bool CanOffer() const override;
    /// The diver steps into the boat, which takes over its bag with the extra places.
    void GetBonus(Player& player) override;
};
