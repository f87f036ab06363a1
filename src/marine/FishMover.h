#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/tween/TweenHandle.h"
#include "src/core/Caller.h"
#include "src/data/FishMoverConfigs.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class FishPool;

/// Steers one fish: straight ahead at a speed from the game's base speed, turning smoothly
/// toward a target orientation, with timed slides across the water for jumping kinds.
class FishMover : public engine::Behaviour {
public:
    static constexpr float Y_TURN_ANGLE = 180.0f;

    BrivoExtension::Common::RandomDelayCaller jumpCaller;
    BrivoExtension::Common::RandomDelayCaller randomMoveCaller;
    BrivoExtension::Common::DelayCaller escapeCaller;

    glm::quat targetRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float moveSpeed = 0.0f;
    /// Interpolation factor per second.
    float rotationSpeed = 0.0f;

    void SetConfig(std::shared_ptr<FishMoverConfigs> config);
    const FishMoverConfigs* Configs() const { return configs.get(); }
    void Init(bool free);
    void SetPool(FishPool* pool);
    void Active(bool value);
    bool IsActive() const { return isActive; }
    void SetEscapeState(bool value);
    bool IsEscaping() const { return isEscaping; }
    void SetTurningBackState(bool value);
    bool IsTurningBack() const { return isTurningBack; }
    bool IsSliding() const { return isSlliding; }
    void StopSlide();

    void UpdateMove(const glm::vec3& injectPosition);
    void MoveToWard(const glm::vec3& target);
    void Escape(const glm::vec3& agentPosition);
    void RandomDirection();
    /// Starts a slide when allowed; true when one started.
    bool Slide(const glm::vec3& injectPosition);
    void ReCalculateSpeed();

    void Awake() override;

private:
    void LookToward(const glm::vec3& direction);

    std::shared_ptr<FishMoverConfigs> configs;
    FishMovingConfig moveConfig;
    engine::Ref<FishPool> pool;
    engine::TweenHandle slideTween;
    engine::Subscription configChanged_;
    bool isSlliding = false;
    bool isActive = false;
    bool isFree = false;
    bool isEscaping = false;
    bool isTurningBack = false;
};
