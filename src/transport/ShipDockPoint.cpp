#include "src/transport/ShipDockPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"
#include "src/transport/Ship.h"

void ShipDockPoint::Awake() {
    if (!mainCollider) mainCollider.Reset(GetComponent<engine::Collider>());
}

Ship* ShipDockPoint::ShipOf(engine::Collider& other) const {
    // The hull's own collider only: the catch volume and other parts do not berth.
    Ship* s = other.gameObject().GetComponent<Ship>();
    return s && s == mainShip.Get() ? s : nullptr;
}

void ShipDockPoint::ShipTaken(Player& taker) {
    player.Reset(&taker);
    mustLeave_ = shipInside_;
}

void ShipDockPoint::OnTriggerEnter(engine::Collider& other) {
    Ship* s = ShipOf(other);
    if (!s) return;
    shipInside_ = true;
    if (mustLeave_ || !s->IsSailing()) return;
    Dock(*s);
}

void ShipDockPoint::OnTriggerExit(engine::Collider& other) {
    if (!ShipOf(other)) return;
    // A collider switched off reports an exit without moving: the ship is still in the berth.
    if (!other.IsActiveAndEnabled()) return;
    shipInside_ = false;
    mustLeave_ = false;
}

void ShipDockPoint::Dock(Ship& ship) {
    if (!ship.IsSailing()) return;
    if (Player* p = player.Get()) p->Active(true, true);
    ship.Active(false, true);
    ship.RemoveBonusCapacity();
    engine::GameObject* b = berth.Get();
    ship.SetDock(b ? b->transform() : transform());
}
