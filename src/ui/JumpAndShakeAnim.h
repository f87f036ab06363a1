#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

/// Attention effect of an icon: stretch, hop up, wiggle, drop back with a squash, rest, again
/// (real time, forever).
class JumpAndShakeAnim : public engine::Behaviour {
public:
    bool autoPlay = false;
    glm::vec3 stretchScale{2.0f, 0.5f, 1.0f};
    glm::vec3 stretchScale2{1.428571f, 0.7f, 1.0f};
    glm::vec2 step1Pivot{0.5f, 0.2f};
    glm::vec2 step2Pivot{0.5f, 0.5f};
    float moveDistance = 15.0f;
    float shakeAngle = 15.0f;
    glm::vec3 normalScale{1.0f};
    float timeStretch = 0.2f;
    float timeStretch2 = 0.1f;
    float timeDelay = 2.0f;
    float timeMove = 0.2f;
    float timeMove2 = 0.1f;
    float timeShake = 0.1f;
    engine::Ease moveUpEase = engine::Ease::OutQuad;
    engine::Ease moveDownEase = engine::Ease::InQuad;

    void Awake() override;
    void Start() override;
    /// A disabled effect rests in its place; it picks up again when enabled.
    void OnEnable() override {
        if (resume_) PlayEffect();
        resume_ = false;
    }
    void OnDisable() override {
        resume_ = IsPlaying();
        StopEffect();
    }
    void OnDestroy() override { running_.Kill(); }

    void PlayEffect();
    /// Back to `normalScale`, upright, at the remembered place and pivot.
    void StopEffect();
    bool IsPlaying() const { return running_.IsActive(); }

private:
    bool resume_ = false;
    void SetPivot(glm::vec2 pivot);

    engine::Sequence running_;
    /// Where the icon rests, measured with `step1Pivot` (the pivot the hops use).
    glm::vec3 rest_{0.0f};
    glm::vec2 pivot_{0.5f};
};
