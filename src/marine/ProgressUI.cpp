/*
 * Animates the catch ring with two independent tweens, one for the fill and one for the scale.
 * Starting a new animation kills the previous tween of its kind first, so two never write the same
 * value. Recycling stops both and returns the ring once it has shrunk.
 */
#include "src/marine/ProgressUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/UiImage.h"

namespace {

// The callbacks hold a Ref instead of the raw pointer, so a tween that outlasts its image does
// nothing.
engine::Tween Fill(engine::UiImage* img, float to, float time) {
    engine::Ref<engine::UiImage> ref(img);
    return engine::Tween::To([ref] { return ref ? ref->fillAmount : 0.0f; },
                             [ref](float v) {
                                 if (engine::UiImage* i = ref.Get()) i->fillAmount = v;
                             },
                             to, time)
        .SetTarget(img)
        .SetEase(engine::Ease::Linear);
}

} // namespace

void ProgressUI::Show() {
    ScaleTween.Kill();
    transform().SetLocalScale(glm::vec3(0.0f));
    ScaleTween = engine::TransformTween::Scale(transform(), 1.0f, kShowTime);
}

void ProgressUI::StartProgress(float time, std::function<void()> complete) {
    progressTween.Kill();
    engine::UiImage* img = progressImage.Get();
    if (!img) {
        // Without an image there is nothing to wait for, so completion is reported at once,
        // whatever the time asked.
        if (complete) complete();
        return;
    }
    img->fillAmount = inverse ? 1.0f : 0.0f;
    progressTween = Fill(img, inverse ? 0.0f : 1.0f, time).OnComplete(std::move(complete));
}

void ProgressUI::StopProgress() {
    progressTween.Kill();
    if (engine::UiImage* img = progressImage.Get()) progressTween = Fill(img, 0.0f, kStopTime);
}

float ProgressUI::FillAmount() const {
    const engine::UiImage* img = progressImage.Get();
    return img ? img->fillAmount : 0.0f;
}

void ProgressUI::Recyle() {
    if (!IsAvailable()) return;
    progressTween.Kill();
    ScaleTween.Kill();
    engine::Ref<ProgressUI> self(this);
    ScaleTween = engine::TransformTween::Scale(transform(), 0.0f, kShowTime).OnComplete([self] {
        if (ProgressUI* p = self.Get()) p->RecyleNow();
    });
    // If no shrink is running after the call, the ring goes back directly instead of waiting for a
    // completion.
    if (!ScaleTween.IsActive()) RecyleNow();
}
