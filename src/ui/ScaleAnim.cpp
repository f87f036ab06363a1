/*
 * Loops two eased scale tweens as one sequence on unscaled time, out in `time` and back in
 * `time2`. Play resets the scale first, so a restart midway doesn't begin from a half-shrunk size.
 */
#include "src/ui/ScaleAnim.h"

#include "engine/tween/TransformTween.h"

void ScaleAnim::Play() {
    running_.Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(originalScale);
    running_ = engine::Sequence::Create();
    running_.Append(engine::TransformTween::Scale(t, targetScale, time).SetEase(engine::Ease::InOutSine))
        .Append(engine::TransformTween::Scale(t, originalScale, time2).SetEase(engine::Ease::InOutSine))
        .SetLoops(-1)
        .SetTarget(&gameObject())
        .SetUpdate(true);
}

void ScaleAnim::Stop() {
    running_.Kill();
    transform().SetLocalScale(originalScale);
}
