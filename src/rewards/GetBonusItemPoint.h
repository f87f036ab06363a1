#pragma once

#include "engine/assets/AssetRef.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/GetBonusPoint.h"

/// A bonus point that starts a timed boost; its panel shows the boost's picture and name.
class GetBonusItemPoint : public GetBonusPoint {
public:
    engine::AssetRef<BonusItemData> bonusData;

    std::string IconSprite() const override { return bonusData ? bonusData->Avatar : std::string(); }
    std::string Title() const override { return bonusData ? bonusData->Name : std::string(); }
    void GetBonus(Player& player) override;
};
