/*
 * Loops an object between two local positions derived from its remembered rest position.
 */
#include "src/ui/YoYoAnimation.h"

#include "engine/tween/TransformTween.h"

void YoYoAnimation::Play() {
    Stop();
    engine::Transform& t = transform();
    // The rest position is taken once, so a replay after a stop does not drift.
    if (!hasRest_) rest_ = t.LocalPosition();
    hasRest_ = true;
    glm::vec3 dir(0.0f);
    dir[static_cast<int>(axis)] = distance;
    // With rest y at 2 and distance 0.1, Upper runs from 2 to 1.9, Middle from 2.1 to 1.9 and
    // Bottom from 2.1 to 2.
    const glm::vec3 start = pivot == AnimPivot::Upper ? rest_ : rest_ + dir;
    const glm::vec3 end = pivot == AnimPivot::Bottom ? rest_ : rest_ - dir;
    t.SetLocalPosition(start);
    running_ = engine::TransformTween::LocalMove(t, end, timeDo)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, loopType)
                   .SetUpdate(true);
}

void YoYoAnimation::Stop() {
    running_.Kill();
    if (hasRest_) transform().SetLocalPosition(rest_);
}
