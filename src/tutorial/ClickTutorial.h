#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/tutorial/TutorialData.h"

#include <functional>

namespace engine {
class Animator;
class RectTransform;
} // namespace engine

/// The tap guide: the screen dark but for a hole over the button to press, a hand over it; a
/// tap that starts and ends inside the hole goes on to the next hole, any other tap does
/// nothing. Presses from code that reach a button through the hole count as such a tap.
class ClickTutorial : public engine::Behaviour {
public:
    /// The hole is this much of the button it uncovers.
    static constexpr float kHoleScale = 0.9f;

    /// The hole's rectangle.
    engine::Ref<engine::RectTransform> mask;
    /// Optional animator of the hand; fired with "Play" on each hole.
    engine::Ref<engine::Animator> handAnim;
    /// The hand picture, pulsed like a finger tapping.
    engine::Ref<engine::RectTransform> hand;
    ListClickTutorialData currentTutorial;
    bool firstClickInZone = false;
    int currentIndex = -1;
    std::function<void()> onFinish;

    void StartNewClickTutorial(const ListClickTutorialData& tutorial, std::function<void()> finish);
    void NextTutorial();
    void ShowClickTutorial(const ClickTutorialData& step);
    /// For a button that moves on by itself.
    void OnClickTutorial() { NextTutorial(); }
    void FinishTutorial();
    bool IsShowing() const { return showing_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool InHole(glm::vec2 screenPoint) const;
    /// One move on per frame, however many ways the same tap is seen.
    void AdvanceOnce();

    bool showing_ = false;
    long long advancedFrame_ = -1;
    float handTime_ = 0.0f;
    engine::Subscription anyClick_;
};
