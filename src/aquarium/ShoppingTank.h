#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Fish;

/// The small tank a buyer carries its fish in; it sits in every customer body model.
class ShoppingTank : public engine::Behaviour {
public:
    static constexpr float kJumpTime = 0.3f;
    static constexpr float kJumpForce = 5.0f;
    static constexpr float kFishScale = 0.5f;

    /// Object carrying the bounce played when a fish lands (its Transformer's impress scale).
    engine::Ref<engine::GameObject> tankAnim;

    const std::vector<engine::Ref<Fish>>& Fishes() const { return fishes; }
    /// The fish stops swimming and jumps into the tank, shrinking to half its size.
    void GetFish(Fish* fish);
    /// Price of every fish held.
    int GetTotalValue() const;
    /// Every fish held back to its pool.
    void Clear();

private:
    void PlayTankAnim();

    std::vector<engine::Ref<Fish>> fishes;
};
