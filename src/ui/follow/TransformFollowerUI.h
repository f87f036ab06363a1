#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/core/RecylableObject.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

/// A UI element on the shared follower canvas that sits over a world object: the manager
/// places it every frame after the camera has moved. It hides while its target is gone,
/// switched off, behind the camera or off the screen, instead of parking somewhere on screen.
class TransformFollowerUI : public BrivoExtension::Common::RecylableObject {
public:
    static constexpr float kScaleUp = 1.3f;
    static constexpr float kScaleTime = 0.2f;

    /// Follow the position remembered when the target was set instead of the live target.
    bool notFollowByTransform = false;
    /// Its own rectangle (the one on its object when not set).
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::GameObject> target;
    /// The rectangle it is placed in; its actual parent by default.
    engine::Ref<engine::RectTransform> parent;
    /// Last canvas position.
    glm::vec2 targetAnchorPos{0.0f};
    /// The target's world position when it was set.
    glm::vec3 targetPosition{0.0f};

    TransformFollowerUI& SetFollowTarget(engine::GameObject* followTarget);
    TransformFollowerUI& SetParent(engine::RectTransform* uiParent);
    TransformFollowerUI& ResetTransform();
    TransformFollowerUI& ResetPos();

    /// Grows a little while the player stands at its owner, and back.
    void ScaleUp();
    void ScaleDown();
    static float GetRightZAngle(glm::vec2 direction);

    /// Whether the last placement put it on screen.
    bool IsShown() const { return shown_; }
    /// Hidden with its anchor object; shown again with it.
    void SetHiddenByAnchor(bool hidden);
    /// Places it over its target now (the manager does it every frame).
    void Place();

    void Awake() override;
    void OnSpawn() override;
    void Recyle() override;
    void OnDestroy() override;

protected:
    /// The creation step of a follower kind.
    virtual void OnCreate() {}
    /// The frame step of a follower kind, after it has been placed.
    virtual void FollowUpdate() {}
    /// Returns it to the pool now, skipping any closing animation of the kind.
    void RecyleNow();

    engine::TweenHandle tween;

private:
    void ApplyCulling();

    bool shown_ = false;
    bool hiddenByAnchor_ = false;
};
