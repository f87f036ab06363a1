/*
 * Opens a purchase panel when the player steps on the point, removes it when they leave, and
 * unlocks the target feature once the panel reports the sale.
 */
#include "src/progress/buy/BuyFeaturePoint.h"

#include "engine/core/GameObject.h"
#include "src/progress/buy/BuyFP.h"

void BuyFeaturePoint::Awake() {
    BaseInteractionPoint::Awake();
    if (!buyPanel) buyPanel.Reset(GetComponentInChildren<BuyFP>(true));
}

void BuyFeaturePoint::OnPlayerEnter(Player& player) {
    BaseInteractionPoint::OnPlayerEnter(player);
    BuyFP* point = buyPanel.Get();
    BuyFUI* panel = point ? point->Follower() : nullptr;
    if (!panel) return;
    panel->SetUp(buyRequirement, itemSprite, title);
    // The callback captures a Ref and resolves it only when it fires, so it does nothing if the
    // point can no longer be reached.
    engine::Ref<BuyFeaturePoint> self(this);
    panel->OnGet([self] {
        if (BuyFeaturePoint* p = self.Get()) p->Purchased();
    });
}

void BuyFeaturePoint::OnPlayerExit(Player& player) {
    BaseInteractionPoint::OnPlayerExit(player);
    if (BuyFP* point = buyPanel.Get()) point->DestroyFollower();
}

void BuyFeaturePoint::Purchased() {
    if (BuyFP* point = buyPanel.Get()) point->DestroyFollower();
    gameObject().SetActive(false);
    if (LockedFeature* f = featureToUnlock.Get()) f->TryUnlock();
}

void BuyFeaturePoint::SetUpState() {
    BaseInteractionPoint::SetUpState();
    // With the feature already unlocked there is nothing left to sell, so the point hides itself.
    if (LockedFeature* f = featureToUnlock.Get(); f && f->IsUnlocked()) gameObject().SetActive(false);
}

void BuyFeaturePoint::FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const {
    // The base adds its entries first; out is appended to, not cleared.
    LockedFeature::FeaturesItUnlocks(out);
    if (featureToUnlock) out.push_back(featureToUnlock.Get());
}
