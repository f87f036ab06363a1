#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/data/VehicleData.h"
#include "src/player/CharacterMotionState.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Animator;
}

/// Drives a diver model's animator through its named parameters. While the animator plays a
/// riding state (named "Ride..."), the model is lifted or lowered so its hips sit on the seat of
/// what it rides on land (Locomotion) or at sea (Swim); otherwise it glides back to where it was.
class FishermanAnimator : public engine::Behaviour {
public:
    static constexpr int TOTAL_DIVE_STYLE = 5;
    /// Change rate of the blended move speed, per second.
    static constexpr float kSpeedChangeRate = 2.5f;
    /// How fast the model follows the seat, per second (about the riding states' cross-fades).
    static constexpr float kSeatFollowRate = 14.0f;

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
    /// Where the hips go when riding the vehicle of `type`, in the space of the model's parent;
    /// none when nothing of that type is shown.
    void SetSeat(VehicleType type, std::optional<glm::vec3> hips);
    std::optional<glm::vec3> Seat(VehicleType type) const { return seats_[type == VehicleType::Water ? 1 : 0]; }
    /// Whether the animator plays (or fades into) a riding state.
    bool IsRiding() const;
    void DeepDive();
    void SetDiveStyleLevel(int level) { diveStyleTotal = level + 1; }
    void PlayUpgradeFinAnim();
    void SetMaxDiveStyleBonus(bool isOn) { isMaxDiveStyleBonus = isOn; }
    /// Playback speed of the whole model.
    void SetSpeed(float speed);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Animator* Anim() const;
    glm::vec3 SeatOffset(const glm::vec3& home) const;

    CharacterMotionState _cMotionState = CharacterMotionState::Locomotion;
    int changeMotionStateHash_ = 0, speedHash_ = 0, motionStateHash_ = 0, diveStyleHash_ = 0;
    int groundVehicleHash_ = 0, waterVehicleHash_ = 0, deepDiveHash_ = 0, upgradeDiveStyleHash_ = 0;
    std::optional<glm::vec3> seats_[2];
    glm::vec3 modelHome_{0.0f}; ///< the model's own place, under any lift
    glm::vec3 seatShift_{0.0f};
};
