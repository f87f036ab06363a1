#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "src/ui/LoopingAnim.h"

/// Pulses a world sprite's alpha between `fade` and `fadeFull`, `loop` times (-1 forever; real time).
class FadingSpriteRenderer : public LoopingAnim {
public:
    /// This object's sprite when unset.
    engine::Ref<engine::SpriteRenderer> mainSR;
    float timeDo = 1.0f;
    float timeDo2 = 1.0f;
    float fadeFull = 1.0f;
    float fade = 0.5f;
    int loop = -1;

    void Play() override;
    /// Fully shown again.
    void Stop() override;

private:
    engine::SpriteRenderer* Sprite();

    engine::Sequence running_;
};
