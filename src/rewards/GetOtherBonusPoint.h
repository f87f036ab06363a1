#pragma once

#include "engine/event/Event.h"
#include "src/rewards/GetBonusPoint.h"

#include <string>

/// A bonus point for something that is not a timed boost: its title and picture are set on the
/// object, and what it gives is whoever listens to `OnGetOtherBonus`.
class GetOtherBonusPoint : public GetBonusPoint {
public:
    std::string title;
    std::string iconSprite;

    engine::Event<Player&> OnGetOtherBonus;

    std::string IconSprite() const override { return iconSprite; }
    std::string Title() const override { return title; }
    void GetBonus(Player& player) override;
};
