#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include <functional>
#include <glm/glm.hpp>

namespace BrivoExtension::Common {

/// Tuning of the chase jump that flies a caught fish into a carried bag.
struct CollectFishMotion {
    float upMoveSpeed = 12.0f;
    float jumpSpeed = 15.0f;
    float downSpeed = 15.0f;
    float height = 12.0f;
};

/// Moves, jumps, rotates and scales its object with tweens. Motion applies to the object, scale
/// effects to `graphic`. Each operation first kills the running tween of its channel (move,
/// scale, rotate, chase) without completing it, so a cancelled finish never runs.
class Transformer : public engine::Behaviour {
public:
    using Finish = std::function<void()>;

    /// Child carrying the visual; the object itself when unset.
    engine::Ref<engine::GameObject> graphic;
    static constexpr float timeScaleUp = 0.5f;

    engine::Transform& Graphic() const;

    void Jump(const glm::vec3& targetPosition, float time, float force, Finish finish = {});
    void LocalJump(const glm::vec3& targetPosition, float time, float force, Finish finish = {});
    /// Chases a moving node frame by frame until within 0.5 of it, then runs `finish`.
    void Jump(engine::Transform& target, Finish finish = {});
    void WorldMove(const glm::vec3& targetPosition, float time, Finish finish = {});
    void LocalMove(const glm::vec3& targetPosition, float time);
    void WorldRotate(const glm::vec3& targetRotation, float time);
    void LocalRotate(const glm::vec3& targetRotation, float time);
    void Scale(float scale, float time, Finish finish = {});
    void ScaleUp();
    void ImpressScale();
    void ResetGraphicScale();
    void SetPosition(const glm::vec3& p);
    void SetLocalPosition(const glm::vec3& p);

    /// A move, jump or chase is running.
    bool IsMoving() const;

    /// Where the chase jump takes its tuning from (the game's configs once loaded).
    static void SetCollectFishMotion(const CollectFishMotion& motion) { collectFishMotion_ = motion; }
    static const CollectFishMotion& GetCollectFishMotion() { return collectFishMotion_; }

    void OnDestroy() override;
    void OnDisable() override;

    engine::TweenHandle movingTween;
    engine::TweenHandle scaleTween;
    engine::TweenHandle rotateTween;

private:
    void StartJump(const glm::vec3& target, float time, float force, bool local, Finish finish);
    void KillChase();
    void KillAll();

    engine::RoutineHandle chase_;
    static inline CollectFishMotion collectFishMotion_{};
};

} // namespace BrivoExtension::Common
