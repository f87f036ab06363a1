#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

    void UpdateSize();
    /// Current ratio over the framed one for that match.
    float GetRatio(AutoSizeMatchType type) const;

    void Awake() override;
};
