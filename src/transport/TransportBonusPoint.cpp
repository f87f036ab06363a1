/*
 * Opens an offer panel when the player steps in and removes it when the player leaves. OpenPanel
 * fills the panel with the price and the subclass's icon and title, and its callback leads to
 * GetBonus, which subclasses can override to hand something over.
 */
#include "src/transport/TransportBonusPoint.h"

#include "engine/core/GameObject.h"
#include "src/player/Player.h"
#include "src/progress/buy/GetBonusFollowPoint.h"

void TransportBonusPoint::Awake() {
    BaseInteractionPoint::Awake();
    if (!getBonusFollowPoint) getBonusFollowPoint.Reset(GetComponent<GetBonusFollowPoint>());
}

void TransportBonusPoint::OnPlayerEnter(Player& player) {
    BaseInteractionPoint::OnPlayerEnter(player);
    if (CanOffer()) OpenPanel(player);
}

void TransportBonusPoint::OnPlayerExit(Player& player) {
    BaseInteractionPoint::OnPlayerExit(player);
    ClosePanel();
}

void TransportBonusPoint::OpenPanel(Player& player) {
    GetBonusFollowPoint* point = getBonusFollowPoint.Get();
    GetBonusFUI* panel = point ? point->Follower() : nullptr;
    if (!panel) return;
    engine::Ref<TransportBonusPoint> self(this);
    engine::Ref<Player> who(&player);
    panel->SetBuyRequire(buyRequire).SetIcon(IconSprite()).SetTitle(Title());
    // The panel keeps this callback, so the point and the player are held as Refs and checked when
    // it runs; if either is gone, nothing is given.
    panel->OnGet([self, who] {
        TransportBonusPoint* p = self.Get();
        Player* pl = who.Get();
        if (p && pl) p->GetBonus(*pl);
    });
    panel->Open();
}

void TransportBonusPoint::ClosePanel() {
    if (GetBonusFollowPoint* point = getBonusFollowPoint.Get()) point->DestroyFollower();
}

void TransportBonusPoint::GetBonus(Player&) {
    if (closeWhenBonus) ClosePanel();
}
