#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

/// Brings an element in from `start` to `end` (game time).
class MoveShowUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> start;
    engine::Ref<engine::GameObject> end;
    static constexpr float kTime = 0.5f;

    void Show();
    void OnDestroy() override { running_.Kill(); }

private:
    engine::Tween running_;
};
