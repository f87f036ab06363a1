#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/ui/GUIAnim.h"

#include <glm/glm.hpp>
#include <vector>

/// Opens a screen by growing each listed node from `startScale` to full size, all together
/// (real time). Closing needs no animation.
class ObjectsScaleUpAnim : public GUIAnim {
public:
    std::vector<engine::Ref<engine::GameObject>> scaleUpObjects;
    float timeScaleObject = 0.5f;
    glm::vec3 startScale{0.0f};
    engine::Ease ease = engine::Ease::OutBack;

    void Open(std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;
    void OnDestroy() override { Kill(); }

private:
    void Kill();

    std::vector<engine::Tween> running_;
};
