#include "src/player/catch/CatchGraphic.h"

#include "engine/render/Drawable.h"
#include "engine/tween/Tween.h"

void CatchGraphic::Awake() {
    if (!_mSR) _mSR.Reset(GetComponent<engine::Drawable>());
    alpha_ = 0.0f;
    Apply();
}

void CatchGraphic::Show() {
    FadeTo(graphicAlpha);
}
void CatchGraphic::Hide() {
    FadeTo(0.0f);
}

void CatchGraphic::FadeTo(float target) {
    currentTween.Kill();
    auto tween = engine::Tween::To([this] { return alpha_; },
                                   [this](float v) {
                                       alpha_ = v;
                                       Apply();
                                   },
                                   target, timeDo);
    if (!tween.IsActive()) {
        alpha_ = target;
        Apply();
        return;
    }
    tween.SetTarget(this);
    currentTween = tween;
}

void CatchGraphic::Apply() {
    if (engine::Drawable* d = _mSR.Get()) d->SetEnabled(alpha_ > 0.001f);
}
