/*
 * Keeps the open and close scaling in one tween, running, so starting either kills the other. Open
 * jumps to startScale first, while Close shrinks from the current scale and can take over from a
 * half-done Open. The finish callback hangs on OnComplete, so the handler set in Awake completes a
 * running tween before a kill-all.
 */
#include "src/ui/GUIScaleAnim.h"

#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

void GUIScaleAnim::Awake() {
    // Every tween is about to be killed (a map load): finish ours so no screen is left half open.
    settle = engine::Tween::OnBeforeKillAll.Subscribe([this] {
        if (running.IsActive()) running.Complete();
    });
}

engine::GameObject& GUIScaleAnim::Target() {
    engine::GameObject* t = target.Get();
    return t ? *t : gameObject();
}

void GUIScaleAnim::Open(std::function<void()> finish) {
    running.Kill();
    engine::Transform& t = Target().transform();
    t.SetLocalScale(glm::vec3(startScale));
    running = engine::TransformTween::Scale(t, 1.0f, timeScaleUp)
                  .SetEase(scaleUpEase)
                  .SetUpdate(true)
                  .OnComplete(std::move(finish));
}

void GUIScaleAnim::Close(std::function<void()> finish) {
    running.Kill();
    // With no close animation the scale is left as it is, and finish runs before this call
    // returns.
    if (dontNeedCloseAnimation) {
        if (finish) finish();
        return;
    }
    running = engine::TransformTween::Scale(Target().transform(), 0.0f, timeScaleDown)
                  .SetEase(scaleDownEase)
                  .SetUpdate(true)
                  .OnComplete(std::move(finish));
}
