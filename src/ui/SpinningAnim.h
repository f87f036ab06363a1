#pragma once

#include "engine/tween/Tween.h"
#include "src/ui/LoopingAnim.h"

/// Turns a full circle about each chosen world axis every `timeDo` seconds, forever (real time).
class SpinningAnim : public LoopingAnim {
public:
    bool spinX = false;
    bool spinY = false;
    bool spinZ = true;
    float timeDo = 5.0f;

    void Play() override;
    void Stop() override { running_.Kill(); }

private:
    engine::Tween running_;
};
