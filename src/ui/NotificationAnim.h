#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

/// A badge that keeps popping up and settling back to catch the eye (real time, forever).
class NotificationAnim : public engine::Behaviour {
public:
    bool autoPlay = true;
    float TimeMove = 0.5f;
    float MoveDistance = 10.0f;
    glm::vec3 OriginalScale{2.0f, 0.5f, 1.0f};
    glm::vec3 TargetScale{1.0f};
    engine::Ease MoveEase = engine::Ease::OutBack;
    engine::Ease ScaleEase = engine::Ease::OutQuad;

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
    /// At `TargetScale`, in its place.
    void StopEffect();
    bool IsPlaying() const { return running_.IsActive(); }

private:
    bool resume_ = false;
    engine::Sequence running_;
    glm::vec3 rest_{0.0f};
};
