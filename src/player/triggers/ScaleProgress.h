#pragma once

#include "engine/tween/TweenHandle.h"
#include "src/player/triggers/Progress.h"

#include <glm/glm.hpp>

/// A mark that grows to `scale` over `timeDo`; stopping shrinks it away.
class ScaleProgress : public Progress {
public:
    glm::vec3 scale{1.0f};
    float timeDo = 0.5f;
    float timeClose = 0.2f;

    void Start() override;
    void StartProgress(std::function<void()> finish) override;
    void Stop() override { Hide(); }
    void Show() override {}
    void Hide() override;

private:
    engine::TweenHandle tween;
};
