#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/player/FisherMan.h"

class ShipMover;

/// A boat the player can take: it sails by the joystick and catches into the player's bag,
/// which holds a few more while sailing.
class Ship : public FisherMan {
public:
    static constexpr float kDockTime = 0.5f;

    engine::Ref<ShipMover> mover;
    /// The diver figure shown in the boat while sailing.
    engine::Ref<engine::GameObject> playerModel;
    engine::AssetRef<engine::AudioClip> activeSound;
    int bonusCapacity = 3;
    float reduceTimeCatch = 0.0f;

    bool IsSailing() const;
    void Active(bool value, bool withEffect) override;
    void BonusCapacity();
    void RemoveBonusCapacity();
    /// Slides into the berth: x and z to the dock's (keeping its height), heading to the dock's.
    void SetDock(engine::Transform& dock);

    void Start() override;
    void Update() override;

protected:
    void GetNecessaryComponents() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void ChangeCapacity(int delta);

    engine::Subscription onInput_;
    bool hasBonus_ = false;
};
