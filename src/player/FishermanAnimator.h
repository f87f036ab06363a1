#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/data/VehicleData.h"
#include "src/player/CharacterMotionState.h"

namespace engine {
class Animator;
}

/// Drives a diver model's animator through its named parameters.
class FishermanAnimator : public engine::Behaviour {
public:
    static constexpr int TOTAL_DIVE_STYLE = 5;
    /// Change rate of the blended move speed, per second.
    static constexpr float kSpeedChangeRate = 2.5f;

    /// The model's animator; found on this object or below when unset.
    engine::Ref<engine::Animator> animator;
    float changeSpeed = 0.0f;
    /// Written by the owner each input; `moveSpeed` follows it.
    float targetMoveSpeed = 0.0f;
    float moveSpeed = 0.0f;
    int diveStyleTotal = 1;
    bool isMaxDiveStyleBonus = false;

    int DiveStyleCount() const { return isMaxDiveStyleBonus ? TOTAL_DIVE_STYLE : diveStyleTotal; }
    CharacterMotionState MotionState() const { return _cMotionState; }

    void ChangeMotionState(CharacterMotionState state);
    void SetMoveSpeed(float speed) { targetMoveSpeed = speed; }
    void SetRandomDiveStyle();
    void ChangeVehicle(VehicleType type, int animationID);
    void DeepDive();
    void SetDiveStyleLevel(int level) { diveStyleTotal = level + 1; }
    void PlayUpgradeFinAnim();
    void SetMaxDiveStyleBonus(bool isOn) { isMaxDiveStyleBonus = isOn; }
    /// Playback speed of the whole model.
    void SetSpeed(float speed);

    void Awake() override;
    void Update() override;

private:
    engine::Animator* Anim() const;

    CharacterMotionState _cMotionState = CharacterMotionState::Locomotion;
    int changeMotionStateHash_ = 0, speedHash_ = 0, motionStateHash_ = 0, diveStyleHash_ = 0;
    int groundVehicleHash_ = 0, waterVehicleHash_ = 0, deepDiveHash_ = 0, upgradeDiveStyleHash_ = 0;
};
