#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

class ReadLevelData;

/// Keeps the puzzle camera over the board, wider for bigger levels.
class CameraMinigameManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CenterPoint;
    engine::Ref<ReadLevelData> ReadData;
    engine::Ref<engine::Camera> minigameCamera;
    glm::vec3 offset{0.0f};

    /// Narrowest screen (width / height) shown with the level's own angle.
    static constexpr float kNarrowest = 0.75f;
    /// The vertical angle that shows a board `fieldOfView` tall on screens of `aspect`.
    static float FieldOfViewFor(float fieldOfView, float aspect);

    void Awake() override;
    void LateUpdate() override;
};
