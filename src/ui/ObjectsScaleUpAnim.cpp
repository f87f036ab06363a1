/*
 * Grows the listed nodes with one tween each and reports the end through a separate timer of the
 * same length. Kill clears them all, so reopening starts afresh.
 */
#include "src/ui/ObjectsScaleUpAnim.h"

#include "engine/tween/TransformTween.h"
#include "src/ui/AnimHelper.h"

void ObjectsScaleUpAnim::Kill() {
    for (auto& t : running_)
        t.Kill();
    running_.clear();
}

void ObjectsScaleUpAnim::Open(std::function<void()> finish) {
    Kill();
    for (auto& node : scaleUpObjects) {
        engine::GameObject* g = node.Get();
        if (!g) continue;
        g->transform().SetLocalScale(startScale);
        running_.push_back(
            engine::TransformTween::Scale(g->transform(), 1.0f, timeScaleObject).SetEase(ease).SetUpdate(true));
    }
    // The timer doesn't depend on the nodes, so an empty list still gets its finish call.
    running_.push_back(engine::Tween::DelayedCall(timeScaleObject, finish, true));
    AnimHelper::FinishIfIdle(running_.back(), finish);
}

void ObjectsScaleUpAnim::Close(std::function<void()> finish) {
    if (finish) finish();
}
