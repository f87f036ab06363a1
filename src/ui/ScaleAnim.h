#pragma once

#include "engine/tween/Sequence.h"
#include "src/ui/LoopingAnim.h"

#include <glm/glm.hpp>

/// Breathes: down to `targetScale` and back, forever (real time).
class ScaleAnim : public LoopingAnim {
public:
    glm::vec3 originalScale{1.0f};
    glm::vec3 targetScale{0.9f};
    float time = 0.4f;
    float time2 = 0.7f;

    void Play() override;
    /// Back to `originalScale`.
    void Stop() override;

private:
    engine::Sequence running_;
};
