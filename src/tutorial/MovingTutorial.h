#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <glm/glm.hpp>

#include <vector>

class Tutorial;

/// The joystick hint: a hand looping along the local positions of `paths` until the first
/// noticeable move. With a `tutorial` on its object the hint is one-time: the first move
/// completes it and a completed one never shows again.
class MovingTutorial : public engine::Behaviour {
public:
    static constexpr float kMoveThreshold = 0.01f;

    float time_ = 2.0f;
    engine::Ref<engine::GameObject> hand;
    std::vector<engine::Ref<engine::GameObject>> paths;
    engine::Ref<Tutorial> tutorial;

    /// The hand's place `t` seconds into a loop.
    glm::vec3 HandAt(float t) const;
    void DoAnim();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMove(glm::vec2 input);
    std::vector<glm::vec3> Points() const;

    float elapsed_ = 0.0f;
    engine::Subscription moveSubscription_;
    engine::Subscription completeSubscription_;
};
