#pragma once

#include "engine/tween/Ease.h"
#include "src/ui/SequenceEffect.h"

#include <glm/glm.hpp>

/// Attention effect of an icon: stretch, hop up, wiggle, drop back with a squash, rest, again
/// (real time, forever).
class JumpAndShakeAnim : public SequenceEffect {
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
    void PlayEffect() override;
    /// Back to `normalScale`, upright, at the remembered place and pivot.
    void StopEffect() override;

private:
    void SetPivot(glm::vec2 pivot);

    /// Where the icon rests, measured with `step1Pivot` (the pivot the hops use).
    glm::vec3 rest_{0.0f};
    glm::vec2 pivot_{0.5f};
};
