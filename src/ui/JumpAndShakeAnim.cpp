/*
 * Plays a stretch, jump, shake and landing as one tween sequence, switching the pivot between
 * phases. Awake records the rest position and original pivot; PlayEffect first calls StopEffect,
 * so a restart begins from that recorded state.
 */
#include "src/ui/JumpAndShakeAnim.h"

#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"

// The rest position is measured under step1Pivot because changing the pivot shifts the local
// position. StopEffect restores it under the same pivot before returning to the original one.
void JumpAndShakeAnim::Awake() {
    engine::RectTransform* r = GetComponent<engine::RectTransform>();
    if (r) pivot_ = r->Pivot();
    SetPivot(step1Pivot);
    rest_ = transform().LocalPosition();
    SetPivot(pivot_);
}

void JumpAndShakeAnim::Start() {
    if (autoPlay) PlayEffect();
}

void JumpAndShakeAnim::SetPivot(glm::vec2 pivot) {
    engine::RectTransform* r = GetComponent<engine::RectTransform>();
    if (!r) return;
    // Take in the tweens' moves first, and hand the shifted position back to the transform at once.
    r->Sync();
    r->SetPivotKeepingPosition(pivot);
    r->Sync();
}

void JumpAndShakeAnim::PlayEffect() {
    StopEffect();
    engine::Transform& t = transform();
    engine::Ref<JumpAndShakeAnim> self(this);
    // The callback holds a Ref and does nothing once the component is gone.
    auto pivot = [self](glm::vec2 p) {
        return [self, p] {
            if (JumpAndShakeAnim* a = self.Get()) a->SetPivot(p);
        };
    };
    auto turn = [&t](float degrees, float time) {
        return engine::TransformTween::LocalRotateAxis(t, 2, degrees, time, engine::RotateMode::Full)
            .SetEase(engine::Ease::Linear);
    };
    using engine::TransformTween;
    engine::Sequence s = engine::Sequence::Create();
    s.AppendCallback(pivot(step1Pivot))
        .Append(TransformTween::Scale(t, stretchScale, timeStretch))
        .Append(TransformTween::Scale(t, normalScale, timeMove))
        .Join(TransformTween::LocalMoveAxis(t, 1, rest_.y + moveDistance, timeMove).SetEase(moveUpEase))
        .AppendCallback(pivot(step2Pivot))
        .Append(turn(-shakeAngle, timeShake * 0.5f));
    // Each pair ends at minus shakeAngle, where the first half turn left it, so another
    // half-length turn returns to 0.
    for (int i = 0; i < 3; ++i)
        s.Append(turn(shakeAngle, timeShake)).Append(turn(-shakeAngle, timeShake));
    s.Append(turn(0.0f, timeShake * 0.5f))
        .AppendCallback(pivot(step1Pivot))
        .Append(TransformTween::LocalMoveAxis(t, 1, rest_.y, timeMove2).SetEase(moveDownEase))
        .Append(TransformTween::Scale(t, stretchScale2, timeStretch2))
        .Append(TransformTween::Scale(t, normalScale, timeStretch2))
        .AppendInterval(timeDelay)
        .SetLoops(-1)
        .SetTarget(&gameObject())
        .SetUpdate(true);
    running_ = s;
}

void JumpAndShakeAnim::StopEffect() {
    // Killed first, so that no running tween overwrites the values reset below.
    running_.Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(normalScale);
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    SetPivot(step1Pivot);
    t.SetLocalPosition(rest_);
    SetPivot(pivot_);
}
