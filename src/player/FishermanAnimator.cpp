/*
 * Feeds an animator's parameters and eases its model onto a seat. Awake comes first, since it
 * finds the animator and hashes the parameter names the other methods use. Calls from outside set
 * integers and triggers at once, while the move speed and the model's offset are eased frame by
 * frame. Which seat applies depends on the last motion state set and on the positions handed to
 * SetSeat.
 */
#include "src/player/FishermanAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/art/DiverMeshes.h"

#include <algorithm>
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
    // At 60 frames per second a step is about 0.042, so going from 0 to 1 takes 0.4 seconds. The
    // last step lands exactly on the target instead of swinging around it.
    moveSpeed = std::abs(gap) <= step ? targetMoveSpeed : moveSpeed + (gap > 0 ? step : -step);
    if (auto* a = Anim()) a->SetFloat(speedHash_, moveSpeed);
}

void FishermanAnimator::SetSeat(VehicleType type, std::optional<glm::vec3> hips) {
    seats_[type == VehicleType::Water ? 1 : 0] = hips;
}

bool FishermanAnimator::IsRiding() const {
    const engine::Animator* a = Anim();
    if (!a) return false;
    auto riding = [](const std::string& state) { return state.starts_with("Ride"); };
    // During a transition the state being entered decides, so the model starts to move with the
    // fade and not after it.
    return a->IsInTransition() ? riding(a->GetNextStateName()) : riding(a->GetCurrentStateName());
}

glm::vec3 FishermanAnimator::SeatOffset(const glm::vec3& home) const {
    if (!IsRiding()) return glm::vec3(0.0f);
    // A riding state keeps the medium's motion state: the land pose rides the ground vehicle.
    const VehicleType type = _cMotionState == CharacterMotionState::Swim ? VehicleType::Water : VehicleType::Ground;
    const std::optional<glm::vec3>& seat = Seat(type);
    if (!seat) return glm::vec3(0.0f);
    // The shift is the seat minus where the hips would be at home. With home at y 0.1 and a seat
    // at y 1.5, it is 1.4 minus the hip height.
    return *seat - (home + glm::vec3(0.0f, game::DiverMeshes::kHipHeight, 0.0f));
}

void FishermanAnimator::LateUpdate() {
    engine::Animator* a = Anim();
    // A model animated on this very object would carry the whole diver off.
    if (!a || &a->gameObject() == &gameObject()) return;
    engine::Transform& model = a->transform();
    // Until it is first lifted the model's place is its own, whoever set it.
    if (seatShift_ == glm::vec3(0.0f)) modelHome_ = model.LocalPosition();
    const glm::vec3 target = SeatOffset(modelHome_);
    if (target == seatShift_) return;
    // At 60 frames per second this closes about 0.23 of the gap. The upper clamp stops a frame
    // longer than 1/14 second from overshooting the seat.
    const float k = std::clamp(kSeatFollowRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    seatShift_ += (target - seatShift_) * k;
    // Snapping ends the slow approach, so the early return can take over. Back at exactly zero,
    // the model's home is read afresh again.
    if (glm::length(target - seatShift_) < 1e-3f) seatShift_ = target;
    model.SetLocalPosition(modelHome_ + seatShift_);
}

void FishermanAnimator::ChangeMotionState(CharacterMotionState state) {
    // Repeating the current state must not fire the trigger again. The field starts as Locomotion,
    // so a first request for that state sends nothing.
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
    // The ID is written before the trigger, so the transition it starts sees the new vehicle.
    // Unlike ChangeMotionState this has no equality check, so a vehicle can change within one
    // motion state.
    a->SetInteger(type == VehicleType::Water ? waterVehicleHash_ : groundVehicleHash_, animationID);
    a->SetTrigger(changeMotionStateHash_);
}

void FishermanAnimator::DeepDive() {
    if (auto* a = Anim()) a->SetTrigger(deepDiveHash_);
}

void FishermanAnimator::PlayUpgradeFinAnim() {
    if (auto* a = Anim()) a->SetTrigger(upgradeDiveStyleHash_);
}

// This is the animator's own playback rate, separate from the Speed parameter that Update feeds.
void FishermanAnimator::SetSpeed(float speed) {
    if (auto* a = Anim()) a->speed = speed;
}
