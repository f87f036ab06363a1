#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Drawable;
}

/// The ring under a diver while a catch runs; fades in and out.
class CatchGraphic : public engine::Behaviour {
public:
    /// The ring sprite (shown while its alpha is above zero); found on this object when unset.
    engine::Ref<engine::Drawable> _mSR;
    float graphicAlpha = 0.2f;
    float timeDo = 0.2f;

    void Show();
    void Hide();
    float Alpha() const { return alpha_; }

    void Awake() override;

private:
    void FadeTo(float target);
    void Apply();

    engine::TweenHandle currentTween;
    float alpha_ = 0.0f;
};
