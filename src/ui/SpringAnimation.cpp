/*
 * Plays a scale bump as one sequence of two steps, with `finish` as its completion callback.
 */
#include "src/ui/SpringAnimation.h"

#include "engine/tween/TransformTween.h"

void SpringAnimation::Play(std::function<void()> finish) {
    if (running_.IsActive()) running_.Complete();
    engine::Transform& t = transform();
    // Each bump starts from the same scale, whatever an earlier one left behind.
    t.SetLocalScale(originalScale);
    running_ = engine::Sequence::Create();
    running_.Append(engine::TransformTween::Scale(t, scaleUp, timeScaleUp).SetEase(engine::Ease::InOutSine))
        .Append(engine::TransformTween::Scale(t, glm::vec3(1.0f), timeScaleDown).SetEase(engine::Ease::InOutSine))
        .SetTarget(&gameObject())
        .OnComplete(std::move(finish));
}
