#pragma once

#include "engine/tween/Ease.h"
#include "src/ui/SequenceEffect.h"

#include <glm/glm.hpp>

/// A badge that keeps popping up and settling back to catch the eye (real time, forever).
class NotificationAnim : public SequenceEffect {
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
    void PlayEffect() override;
    /// At `TargetScale`, in its place.
    void StopEffect() override;

private:
    glm::vec3 rest_{0.0f};
};
