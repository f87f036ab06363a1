#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/core/RecylableObject.h"
#include "src/data/VehicleData.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace engine {
class Animator;
}
class Player;

/// What the diver rides: pops in with a bounce each time it is shown.
class Vehicle : public BrivoExtension::Common::RecylableObject {
public:
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopTime = 0.2f;

    /// The vehicle's animator; found on this object or below when unset, may be absent.
    engine::Ref<engine::Animator> _mAnimator;
    std::shared_ptr<VehicleData> data;
    /// Where the rider's hips go (a child of this object); none leaves the rider where he stands.
    engine::Ref<engine::GameObject> seat;

    /// Hands the rider this vehicle's marker height, movement table and catch time.
    virtual void BeEquiped(Player& player);
    void SetSpeed(float speed);
    /// The seat in the space of this object's parent, as the template places it (the pop-in
    /// scale left out); none without a seat.
    std::optional<glm::vec3> SeatInParent() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleAnimation();

    int speedHash_ = 0;
    engine::TweenHandle scaleTween_;
};
