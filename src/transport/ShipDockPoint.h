#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
class Player;
class Ship;

/// The berth: a sailing ship that enters it hands control back to the diver and slides in.
/// A ship taken from inside must leave the berth before it can dock again; overlaps survive
/// the ship being switched off and on, so a fresh enter alone does not mean it came back.
class ShipDockPoint : public engine::Behaviour {
public:
    engine::Ref<Ship> mainShip;
    engine::Ref<Player> player;
    /// The berth trigger; found on this object when unset.
    engine::Ref<engine::Collider> mainCollider;
    /// Where the ship comes to rest; this object when unset.
    engine::Ref<engine::GameObject> berth;

    /// The ship was taken by `taker`: it docks only after it has been out of the berth.
    void ShipTaken(Player& taker);
    bool IsShipInside() const { return shipInside_; }
    /// Returns control to the diver and berths the ship.
    void Dock(Ship& ship);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    Ship* ShipOf(engine::Collider& other) const;

    bool shipInside_ = false;
    bool mustLeave_ = false;
};
