#pragma once

#include "engine/core/Ref.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/player/BaseInteractionPoint.h"
#include "src/progress/buy/GetBonusFollowPoint.h"

#include <string>

/// A world point that gives a bonus for creatures from the collection or for a video: standing
/// on it opens a panel with both ways.
class GetBonusPoint : public BaseInteractionPoint {
public:
    /// The panel's anchor (found among the children when not set).
    engine::Ref<GetBonusFollowPoint> getBonusFollowPoint;
    /// The creature price.
    QuantityData<MarinerData> buyRequire;
    /// The panel goes once the bonus was taken.
    bool closeWhenBonus = true;

    virtual std::string IconSprite() const { return {}; }
    virtual std::string Title() const { return {}; }
    /// The panel reported the bonus obtained.
    virtual void GetBonus(Player& player);

    void Awake() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;
};
