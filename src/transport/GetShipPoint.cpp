#include "src/transport/GetShipPoint.h"

#include "src/player/Player.h"
#include "src/player/catch/FishCatcher.h"
#include "src/transport/Ship.h"
#include "src/transport/ShipDockPoint.h"

bool GetShipPoint::CanOffer() const {
    const Ship* s = ship.Get();
    return s && !s->IsSailing();
}

void GetShipPoint::GetBonus(Player& player) {
    TransportBonusPoint::GetBonus(player);
    Ship* s = ship.Get();
    if (!s || s->IsSailing() || !player.IsActiving()) return;
    player.Active(false, false);
    // The diver waits ashore; its own catch volume must not keep filling the shared bag.
    if (FishCatcher* c = player.Catcher()) c->Active(false);
    s->Active(true, true);
    s->SetMainBag(player.MainBagData());
    s->BonusCapacity();
    if (ShipDockPoint* d = dockPoint.Get()) d->ShipTaken(player);
}
