#pragma once

#include "engine/core/Ref.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/player/BaseInteractionPoint.h"

#include <string>

class BuyFP;

/// A point that sells a feature for creatures: standing on it opens a panel whose button pays
/// the whole requirement at once.
class BuyFeaturePoint : public BaseInteractionPoint {
public:
    engine::Ref<LockedFeature> featureToUnlock;
    QuantityData<MarinerData> buyRequirement;
    std::string itemSprite;
    std::string title;
    /// The panel's anchor (found among the children when not set).
    engine::Ref<BuyFP> buyPanel;

    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;
    /// The panel reported a purchase.
    void Purchased();
    void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const override;

    void Awake() override;

protected:
    void SetUpState() override;
};
