/*
 * Drives a fill image with one tween and the object's scale with another, so the progress can be
 * started or stopped independently of showing and hiding.
 */
#include "src/player/triggers/FillProgress.h"

#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"

void FillProgress::Start() {
    transform().SetLocalScale(glm::vec3(0.0f));
}

void FillProgress::SetFill(float value) {
    // The value is stored separately because the tween reads it back, which keeps the timing
    // working without an image.
    fill_ = value;
    if (progressImage) progressImage->fillAmount = value;
}

void FillProgress::StartProgress(std::function<void()> finish) {
    progressTween.Kill();
    SetFill(0.0f);
    // The linear ease makes fill proportional to time: 0.25 of 0.5 seconds gives 0.5.
    progressTween = engine::Tween::To([this] { return fill_; }, [this](float v) { SetFill(v); }, 1.0f, timeProgress)
                        .SetEase(engine::Ease::Linear)
                        .SetTarget(this)
                        .OnComplete(std::move(finish));
}

void FillProgress::Stop() {
    progressTween.Kill();
}

void FillProgress::Show() {
    scaleTween.Kill();
    transform().SetLocalScale(glm::vec3(0.0f));
    scaleTween = engine::TransformTween::Scale(transform(), 1.0f, timeShow);
}

void FillProgress::Hide() {
    // Show and Hide share one handle, so the previous scaling is killed before it can fight the
    // new one.
    scaleTween.Kill();
    scaleTween = engine::TransformTween::Scale(transform(), 0.0f, timeHide);
}
