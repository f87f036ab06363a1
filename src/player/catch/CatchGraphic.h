#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Drawable;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
} // namespace engine

/// The ring under a diver while a catch runs: fades in and out, a band on it fills with the
/// running catch, and it pops with a rising "+1" when a fish is caught.
class CatchGraphic : public engine::Behaviour {
public:
    /// The ring sprite (shown while its alpha is above zero); found on this object when unset.
    engine::Ref<engine::Drawable> _mSR;
    float graphicAlpha = 0.2f;
    float timeDo = 0.2f;
    /// Seconds of the pop and of the "+1" rising.
    float popTime = 0.6f;

    void Show();
    void Hide();
    float Alpha() const { return alpha_; }
    /// How far the running catch is, 0 to 1 (the band's share of the ring).
    void SetProgress(float value);
    float Progress() const { return progress_; }
    /// The catch completed: the ring swells and settles, a "+1" rises over the diver.
    void Pop();
    bool IsPopping() const { return popLeft_ > 0.0f; }

    void Awake() override;
    void Update() override;

private:
    void FadeTo(float target);
    void Apply();
    void ApplyFill();

    engine::TweenHandle currentTween;
    float alpha_ = 0.0f;
    float progress_ = 0.0f;
    int fillSteps_ = -1;
    float popLeft_ = 0.0f;
    float ringAlpha_ = 1.0f;
    float ringScale_ = 0.0f;
    engine::Ref<engine::MeshRenderer> fill_;
    engine::Ref<engine::SpriteRenderer> plusOne_;
};
