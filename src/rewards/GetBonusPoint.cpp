/*
 * Opens the bonus panel when the player enters the point, removes it on exit, and passes an
 * obtained bonus to the virtual GetBonus, where subclasses add what is given.
 */
#include "src/rewards/GetBonusPoint.h"

#include "engine/core/GameObject.h"
#include "src/player/Player.h"

void GetBonusPoint::Awake() {
    BaseInteractionPoint::Awake();
    if (!getBonusFollowPoint) getBonusFollowPoint.Reset(GetComponentInChildren<GetBonusFollowPoint>(true));
}

void GetBonusPoint::OnPlayerEnter(Player& player) {
    BaseInteractionPoint::OnPlayerEnter(player);
    GetBonusFollowPoint* point = getBonusFollowPoint.Get();
    GetBonusFUI* panel = point ? point->Follower() : nullptr;
    if (!panel) return;
    // The panel reports later, so point and player are held through Ref and looked up again then;
    // if either is gone, no bonus is given.
    engine::Ref<GetBonusPoint> self(this);
    engine::Ref<Player> who(&player);
    panel->SetBuyRequire(buyRequire).SetIcon(IconSprite()).SetTitle(Title()).OnGet([self, who] {
        GetBonusPoint* p = self.Get();
        Player* pl = who.Get();
        if (p && pl) p->GetBonus(*pl);
    });
    panel->Open();
}

void GetBonusPoint::OnPlayerExit(Player& player) {
    BaseInteractionPoint::OnPlayerExit(player);
    if (GetBonusFollowPoint* point = getBonusFollowPoint.Get()) point->DestroyFollower();
}

void GetBonusPoint::GetBonus(Player&) {
    // With closeWhenBonus off the panel stays up until the player leaves the point.
    if (!closeWhenBonus) return;
    if (GetBonusFollowPoint* point = getBonusFollowPoint.Get()) point->DestroyFollower();
}
