#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"

#include <string>

class FishTank;

/// A bonus point beside a tank: taking the bonus adds `quantity` fish of the tank's kind to it,
/// past its capacity. The bonus costs `price` coins (free at 0); with `closeOnBonus` the point
/// goes away once taken.
class AddFishPoint : public engine::Behaviour, public IPlayerEnterTrigger {
public:
    int quantity = 3;
    engine::Ref<FishTank> tank;
    /// The buy requirement in coins.
    int price = 0;
    bool closeOnBonus = true;

    std::string Title() const;
    std::string IconSprite() const;
    /// False (and nothing given) when the tank is missing or the price cannot be paid.
    bool GetBonus(Player& player);
    void OnPlayerEnter(Player& player) override { GetBonus(player); }
};
