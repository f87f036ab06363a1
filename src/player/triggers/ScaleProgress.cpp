/*
 * Drives the mark's own scale through one tween handle; each start or hide kills the previous
 * tween first, so growing and shrinking never compete.
 */
#include "src/player/triggers/ScaleProgress.h"

#include "engine/tween/TransformTween.h"

void ScaleProgress::Start() {
    transform().SetLocalScale(glm::vec3(0.0f));
}

void ScaleProgress::StartProgress(std::function<void()> finish) {
    tween.Kill();
    tween = engine::TransformTween::Scale(transform(), scale, timeDo)
                .SetEase(engine::Ease::Linear)
                .OnComplete(std::move(finish));
}

void ScaleProgress::Hide() {
    tween.Kill();
    tween = engine::TransformTween::Scale(transform(), 0.0f, timeClose);
}
