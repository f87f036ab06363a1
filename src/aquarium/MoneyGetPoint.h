#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"

#include <string>

namespace engine {
class Collider;
}

/// A bonus point that pays the player level × `baseMoneyReward` and then rests for
/// `timeCoolDown` seconds. Resting hides `graphic` and switches the trigger off, but the point's
/// own object stays active, so the countdown runs on it and outlives the hide.
class MoneyGetPoint : public engine::Behaviour, public IPlayerEnterTrigger {
public:
    int baseMoneyReward = 50;
    float timeCoolDown = 5.0f;
    /// What disappears while resting.
    engine::Ref<engine::GameObject> graphic;

    int MoneyReward() const { return moneyReward; }
    const std::string& Title() const { return title; }
    bool IsResting() const { return coolDownLeft_ > 0.0f; }
    float CoolDownLeft() const { return coolDownLeft_; }

    /// Pays, hides and starts the rest; nothing while resting.
    void GetBonus(Player& player);
    void OnPlayerEnter(Player& player) override { GetBonus(player); }

    void Start() override;
    void Update() override;

private:
    void OnLevelChange();
    void Show(bool visible);

    int moneyReward = 0;
    std::string title;
    float coolDownLeft_ = 0.0f;
    engine::Subscription onLevelUp_;
};
