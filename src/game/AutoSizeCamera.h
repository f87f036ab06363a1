#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include <glm/glm.hpp>

namespace engine {
class Camera;
}

enum class AutoSizeMatchType { Width = 0, Height = 1 };

/// Scales the camera on the same object from the screen it was framed for to the device's.
class AutoSizeCamera : public engine::Behaviour {
public:
    /// Widest field of view it will set; a tall portrait screen would otherwise ask for 180 or more.
    static constexpr float kMaxFieldOfView = 170.0f;

    engine::Ref<engine::Camera> mainCamera;
    glm::vec2 defaultScreen{1920.0f, 1080.0f};
    AutoSizeMatchType matchType = AutoSizeMatchType::Width;
    float matchRatio = 0.0f;
    float defaultOrthoSize = 0.0f;
    float defaultFieldOfView = 0.0f;

    /// Every frame, after the camera rig has set the lens, widen it for a screen narrower than
    /// the framed one so the same surroundings stay in view (portrait, square, 4:3), whatever
    /// the window does meanwhile (resize, fullscreen, rotation).
    bool keepFraming = false;

    void UpdateSize();
    /// The vertical field of view that shows, on a screen of `aspect` (width / height), about
    /// what `fov` showed on one of `framedAspect`: a narrower screen gets the geometric mean
    /// between keeping the height and keeping the width, so portrait keeps the diver's
    /// surroundings in view without a fisheye.
    static float FitFieldOfView(float fov, float framedAspect, float aspect);
    /// Current ratio over the framed one for that match.
    float GetRatio(AutoSizeMatchType type) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription beforeRig_, afterRig_;
    float rigFov_ = -1.0f;
    float rigOrtho_ = -1.0f;
};
