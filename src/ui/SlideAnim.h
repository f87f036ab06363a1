#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/GUIAnim.h"

#include <glm/glm.hpp>

enum class SlideAnimDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

/// Opens a screen by sliding its panel in from off screen and closes it by sliding it out
/// (real time).
class SlideAnim : public GUIAnim {
public:
    SlideAnimDirection openDirection = SlideAnimDirection::Left;
    SlideAnimDirection closeDirection = SlideAnimDirection::Right;
    engine::Ease openEase = engine::Ease::OutQuad;
    engine::Ease closeEase = engine::Ease::InQuad;
    /// The panel moved; this object's rectangle when unset.
    engine::Ref<engine::RectTransform> rootMotion;
    float timeMove = 0.5f;

    void Awake() override;
    void OnDestroy() override { running_.Kill(); }
    void Open(std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

    glm::vec2 RestPosition() const { return rest_; }
    /// Far enough to be off screen: at least the screen's size, and at least the canvas's.
    glm::vec2 Offset(SlideAnimDirection direction) const;

private:
    engine::RectTransform* Root() const;
    void Slide(glm::vec2 from, glm::vec2 to, engine::Ease ease, std::function<void()> finish);

    glm::vec2 rest_{0.0f};
    engine::Tween running_;
};
