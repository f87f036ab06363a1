/*
 * Builds one tween sequence that scales x and y in opposite directions, weaker and quicker with
 * each bounce. The first enable follows autoPlay; later enables restart only a loop that the last
 * disable cut off. Play and Stop both kill the current sequence and put the scale back to
 * originalScale.
 */
#include "src/ui/BouncingAnim.h"

#include "engine/tween/TransformTween.h"

void BouncingAnim::OnEnable() {
    if (!played) {
        played = true;
        if (autoPlay) Play();
    } else if (resume_) {
        Play();
    }
    resume_ = false;
}

void BouncingAnim::OnDisable() {
    // Must be read before Stop, which kills the sequence and would make this false.
    resume_ = running_.IsActive() && Loop;
    Stop();
}

void BouncingAnim::Play() {
    running_.Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(originalScale));
    using engine::TransformTween;
    float a = startBouncPower;
    float time = firstBouncTime;
    engine::Ref<BouncingAnim> self(this);
    running_ = engine::Sequence::Create();
    // Part of the sequence, so every loop pass begins from originalScale again.
    running_.AppendCallback([self] {
        if (BouncingAnim* b = self.Get()) b->transform().SetLocalScale(glm::vec3(b->originalScale));
    });
    for (int i = 0; i < numberOfBounc; ++i) {
        running_.Append(TransformTween::ScaleAxis(t, 0, originalScale + a, time))
            .Join(TransformTween::ScaleAxis(t, 1, originalScale - a, time));
        time /= softScale;
        if (i == numberOfBounc - 1)
            running_.Append(TransformTween::ScaleAxis(t, 0, originalScale, time))
                .Join(TransformTween::ScaleAxis(t, 1, originalScale, time));
        // The sign flip swaps the stretched axis. With the defaults the power runs 0.5, -0.333,
        // 0.222, -0.148.
        a = -a / softScale;
    }
    running_.AppendInterval(delayTimePerLoop).SetTarget(&gameObject());
    if (Loop) running_.SetLoops(-1).SetUpdate(true);
}

void BouncingAnim::Stop() {
    running_.Kill();
    transform().SetLocalScale(glm::vec3(originalScale));
}

void BouncingAnim::AutoSetUp() {
    autoPlay = true;
    Loop = true;
    played = false;
    originalScale = 1.0f;
    delayTimePerLoop = 2.0f;
    softScale = 1.5f;
    numberOfBounc = 4;
    startBouncPower = 0.5f;
    firstBouncTime = 0.2f;
}
