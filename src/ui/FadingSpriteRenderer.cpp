/*
 * Runs a sprite's alpha from fade up to fadeFull in timeDo and back in timeDo2, so each pass joins
 * the next without a jump. Play replaces a running sequence.
 */
#include "src/ui/FadingSpriteRenderer.h"

#include "engine/tween/Tween.h"

engine::SpriteRenderer* FadingSpriteRenderer::Sprite() {
    if (!mainSR) mainSR.Reset(GetComponent<engine::SpriteRenderer>());
    return mainSR.Get();
}

void FadingSpriteRenderer::Play() {
    running_.Kill();
    engine::SpriteRenderer* sr = Sprite();
    if (!sr) return;
    sr->material.color.a = fade;
    // The accessors hold a Ref instead of the raw pointer, so a sprite destroyed in mid-pulse
    // reads as 0 and is not written.
    engine::Ref<engine::SpriteRenderer> ref(sr);
    auto get = [ref] { return ref ? ref->material.color.a : 0.0f; };
    auto set = [ref](float a) {
        if (ref) ref->material.color.a = a;
    };
    running_ = engine::Sequence::Create();
    running_.Append(engine::Tween::To(get, set, fadeFull, timeDo).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::To(get, set, fade, timeDo2).SetEase(engine::Ease::InOutSine))
        .SetLoops(loop)
        .SetTarget(&sr->gameObject())
        .SetUpdate(true);
}

void FadingSpriteRenderer::Stop() {
    running_.Kill();
    if (engine::SpriteRenderer* sr = Sprite()) sr->material.color.a = fadeFull;
}
