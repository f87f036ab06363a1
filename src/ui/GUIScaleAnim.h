#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/ui/GUIAnim.h"

/// Opens a screen by growing its panel from `startScale` to full size and closes it by
/// shrinking it to nothing, in real time. A new animation replaces the running one.
class GUIScaleAnim : public GUIAnim {
public:
    /// The node scaled; this object when unset.
    engine::Ref<engine::GameObject> target;
    bool dontNeedCloseAnimation = false;
    float startScale = 0.7f;
    float timeScaleUp = 0.5f;
    float timeScaleDown = 0.5f;
    engine::Ease scaleUpEase = engine::Ease::OutBack;
    engine::Ease scaleDownEase = engine::Ease::InBack;

    void Open(std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

    void Awake() override;

private:
    engine::GameObject& Target();

    engine::Tween running;
    engine::Subscription settle;
};
