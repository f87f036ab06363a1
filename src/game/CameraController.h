#pragma once

#include "engine/core/Ref.h"
#include "src/core/Singleton.h"
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class CameraBrain;
class GameObject;
class VirtualCamera;
} // namespace engine

/// Follows what the game wants seen. A change of target with `switchCam` moves to the next
/// virtual camera of the ring, so the brain blends from the old view to the new one.
class CameraController : public BrivoExtension::Common::Singleton<CameraController> {
public:
    engine::Ref<engine::Camera> cam;
    /// The ring; at least one.
    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    engine::Ref<engine::CameraBrain> mainCamera;
    /// On-screen rectangle of BeSeen, in viewport units.
    glm::vec2 boundMin{0.0f};
    glm::vec2 boundMax{1.0f};
    engine::Ref<engine::GameObject> followTarget;
    float rotationSpeed = 0.0f;
    float moveSpeed = 0.0f;

    engine::Ref<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;
    bool isLockTarget = false;

    /// Ignored while the target is locked.
    void SetCameraFollow(engine::GameObject* target, bool switchCam);
    void LockTarget() { isLockTarget = true; }
    void UnlockTarget() { isLockTarget = false; }
    /// Inside the bounds on screen and in front of the camera.
    bool BeSeen(const glm::vec3& position) const;
    /// Seconds of a camera change; callers wait this long before going on.
    float TimeChangeCamera() const;

    /// Steps a brain that is set to manual update, after everything else has moved this frame.
    void LateUpdate() override;

protected:
    void SetUp() override;

private:
    void SwitchCamera();
};

/// Content names of the camera components.
void RegisterCameraTypes();
