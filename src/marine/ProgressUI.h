#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <functional>

namespace engine {
class UiImage;
}

/// A ring that fills over a creature while it is being caught.
class ProgressUI : public TransformFollowerUI {
public:
    static constexpr float kShowTime = 0.2f;
    static constexpr float kStopTime = 0.3f;

    /// Radially filled picture.
    engine::Ref<engine::UiImage> progressImage;
    /// Empties instead of filling.
    bool inverse = false;

    /// Grows in from nothing.
    void Show();
    /// Fills over `time` seconds, then runs `complete`.
    void StartProgress(float time, std::function<void()> complete);
    /// Drains the fill.
    void StopProgress();
    float FillAmount() const;
    /// Shrinks away, then back to the pool.
    void Recyle() override;

private:
    engine::TweenHandle progressTween;
    engine::TweenHandle ScaleTween;
};
