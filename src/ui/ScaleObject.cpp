/*
 * Turns both highlight directions into one scale tween held in `running_`. A new call kills the
 * old tween and continues from the current scale, so quick on-off switches don't jump, while
 * ResetState snaps back at once.
 */
#include "src/ui/ScaleObject.h"

#include "engine/tween/TransformTween.h"
#include "src/ui/AnimHelper.h"

void ScaleObject::ScaleTo(const glm::vec3& scale, engine::Ease ease, std::function<void()> finish) {
    running_.Kill();
    running_ = engine::TransformTween::Scale(transform(), scale, timeScale).SetEase(ease).OnComplete(finish);
    AnimHelper::FinishIfIdle(running_, finish);
}

void ScaleObject::TurnOn(std::function<void()> finish) {
    ScaleTo(TargetScale, upEase, std::move(finish));
}

void ScaleObject::TurnOff(std::function<void()> finish) {
    ScaleTo(OriginalScale, downEase, std::move(finish));
}

void ScaleObject::ResetState() {
    running_.Kill();
    transform().SetLocalScale(OriginalScale);
}
