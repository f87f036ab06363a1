#pragma once

#include "engine/tween/Sequence.h"
#include "src/ui/SingleAnimation.h"

#include <glm/glm.hpp>

/// A springy bump: up to `scaleUp`, then back to 1 (game time). A running one is completed first.
class SpringAnimation : public SingleAnimation {
public:
    float timeScaleUp = 0.1f;
    float timeScaleDown = 0.2f;
    glm::vec3 originalScale{1.0f};
    glm::vec3 scaleUp{1.2f};

    void Play(std::function<void()> finish) override;

private:
    engine::Sequence running_;
};
