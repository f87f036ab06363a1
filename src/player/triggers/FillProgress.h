#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/player/triggers/Progress.h"

namespace engine {
class UiImage;
}

/// A radial fill that runs from empty to full over `timeProgress`; shows and hides by scaling.
class FillProgress : public Progress {
public:
    engine::Ref<engine::UiImage> progressImage;
    float timeShow = 0.1f;
    float timeHide = 0.1f;
    float timeProgress = 0.5f;

    /// 0..1, also when no image is set.
    float Fill() const { return fill_; }

    void Start() override;
    void StartProgress(std::function<void()> finish) override;
    void Stop() override;
    void Show() override;
    void Hide() override;

private:
    void SetFill(float value);

    engine::TweenHandle progressTween;
    engine::TweenHandle scaleTween;
    float fill_ = 0.0f;
};
