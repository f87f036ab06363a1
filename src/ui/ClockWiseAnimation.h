#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "src/ui/LoopingAnim.h"

/// Swings about z between -angle and +angle forever (a wheel pointer, a wobbling badge).
class ClockWiseAnimation : public LoopingAnim {
public:
    float timeDo = 0.5f;
    float angle = 30.0f;
    engine::Ease ease = engine::Ease::InOutSine;

    void Play() override;
    void Stop() override;

private:
    engine::Sequence running_;
};
