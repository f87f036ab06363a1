/*
 * Sets z to angle, then tweens to -angle and back, so each endless pass ends where the next
 * begins.
 */
#include "src/ui/ClockWiseAnimation.h"

#include "engine/tween/TransformTween.h"

void ClockWiseAnimation::Play() {
    // Kills the earlier sequence, so two never turn the same transform.
    Stop();
    engine::Transform& t = transform();
    t.SetLocalEulerAngles({0.0f, 0.0f, angle});
    running_ = engine::Sequence::Create();
    running_
        .Append(engine::TransformTween::LocalRotateAxis(t, 2, -angle, timeDo, engine::RotateMode::Full).SetEase(ease))
        .Append(engine::TransformTween::LocalRotateAxis(t, 2, angle, timeDo, engine::RotateMode::Full).SetEase(ease))
        .SetLoops(-1)
        .SetTarget(&gameObject())
        .SetUpdate(true);
}

void ClockWiseAnimation::Stop() {
    running_.Kill();
}
