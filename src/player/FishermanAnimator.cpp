#include "src/player/FishermanAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include <cmath>

void FishermanAnimator::Awake() {
    if (!animator) animator.Reset(GetComponentInChildren<engine::Animator>(true));
    changeMotionStateHash_ = engine::Animator::StringToHash("ChangeMotionState");
    speedHash_ = engine::Animator::StringToHash("Speed");
    motionStateHash_ = engine::Animator::StringToHash("MotionState");
    diveStyleHash_ = engine::Animator::StringToHash("DiveStyle");
    groundVehicleHash_ = engine::Animator::StringToHash("GroundVehicleID");
    waterVehicleHash_ = engine::Animator::StringToHash("WaterVehicleID");
    deepDiveHash_ = engine::Animator::StringToHash("DeepDive");
    upgradeDiveStyleHash_ = engine::Animator::StringToHash("UpgradeDiveStyle");
    // Riding a ship hides the model; it must come back in the same state.
    if (auto* a = Anim()) a->keepStateOnDisable = true;
}

engine::Animator* FishermanAnimator::Anim() const {
    return animator.Get();
}

void FishermanAnimator::Update() {
    const float step = kSpeedChangeRate * engine::Time::DeltaTime();
    const float gap = targetMoveSpeed - moveSpeed;
    moveSpeed = std::abs(gap) <= step ? targetMoveSpeed : moveSpeed + (gap > 0 ? step : -step);
    if (auto* a = Anim()) a->SetFloat(speedHash_, moveSpeed);
}

void FishermanAnimator::ChangeMotionState(CharacterMotionState state) {
    if (state == _cMotionState) return;
    _cMotionState = state;
    if (auto* a = Anim()) {
        a->SetInteger(motionStateHash_, int(state));
        a->SetTrigger(changeMotionStateHash_);
    }
}

void FishermanAnimator::SetRandomDiveStyle() {
    const int style = engine::Random::Range(0, DiveStyleCount());
    if (auto* a = Anim()) a->SetInteger(diveStyleHash_, style);
}

void FishermanAnimator::ChangeVehicle(VehicleType type, int animationID) {
    auto* a = Anim();
    if (!a) return;
    a->SetInteger(type == VehicleType::Water ? waterVehicleHash_ : groundVehicleHash_, animationID);
    a->SetTrigger(changeMotionStateHash_);
}

void FishermanAnimator::DeepDive() {
    if (auto* a = Anim()) a->SetTrigger(deepDiveHash_);
}

void FishermanAnimator::PlayUpgradeFinAnim() {
    if (auto* a = Anim()) a->SetTrigger(upgradeDiveStyleHash_);
}

void FishermanAnimator::SetSpeed(float speed) {
    if (auto* a = Anim()) a->speed = speed;
}
