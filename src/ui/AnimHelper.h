#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

/// Fades of whole UI elements, and the little glue every animation component shares.
class AnimHelper {
public:
    /// Kills the tweens of `obj`, then fades it and each of its direct children.
    static void FadeAll(engine::GameObject& obj, float originalAlpha, float targetAlpha, float time);
    /// Every text, outline, shadow and image of `obj` goes from `originalAlpha` to `targetAlpha`
    /// (linear, game time). Objects named "non_fade" keep their alpha.
    static void Fade(engine::GameObject& obj, float originalAlpha, float targetAlpha, float time);

    /// When `tween` could not start (no tween runner), runs `finish` now so no caller waits forever.
    static void FinishIfIdle(const engine::TweenHandle& tween, const std::function<void()>& finish) {
        if (!tween.IsActive() && finish) finish();
    }
};
