/*
 * Loops a two-part sequence: move up while scaling to `TargetScale`, then move down while scaling
 * to `OriginalScale`. Both parts work from the local position that Awake stores.
 */
#include "src/ui/NotificationAnim.h"

#include "engine/tween/TransformTween.h"

void NotificationAnim::Awake() {
    rest_ = transform().LocalPosition();
}

void NotificationAnim::Start() {
    if (autoPlay) PlayEffect();
}

void NotificationAnim::PlayEffect() {
    running_.Kill();
    engine::Transform& t = transform();
    // A replay may interrupt a hop midway, so position and scale return to the loop's starting
    // pose first.
    t.SetLocalPosition(rest_);
    t.SetLocalScale(OriginalScale);
    using engine::TransformTween;
    running_ = engine::Sequence::Create();
    running_.Append(TransformTween::LocalMoveAxis(t, 1, rest_.y + MoveDistance, TimeMove).SetEase(MoveEase))
        .Join(TransformTween::Scale(t, TargetScale, TimeMove).SetEase(ScaleEase))
        .Append(TransformTween::LocalMoveAxis(t, 1, rest_.y, TimeMove).SetEase(MoveEase))
        .Join(TransformTween::Scale(t, OriginalScale, TimeMove).SetEase(ScaleEase))
        .SetLoops(-1)
        .SetTarget(&gameObject())
        .SetUpdate(true);
}

void NotificationAnim::StopEffect() {
    running_.Kill();
    // Rest uses `TargetScale`, since `OriginalScale` is the squashed pose the loop starts from.
    transform().SetLocalScale(TargetScale);
    transform().SetLocalPosition(rest_);
}
