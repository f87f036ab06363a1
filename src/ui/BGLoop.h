#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

/// A background strip that scrolls down by its own height over `timeMove`, forever (real time).
class BGLoop : public engine::Behaviour {
public:
    float timeMove = 10.0f;

    void Start() override;
    void OnDestroy() override { running_.Kill(); }

private:
    engine::Tween running_;
};
