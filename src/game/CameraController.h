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
    /// Ground rectangle (world x, z) the point the cameras follow and aim at stays in, so the
    /// view stops short of the sea's edge, keeping its angle, and the diver moves on in the frame;
    /// none while empty.
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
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
    bool HasArea() const { return areaMax.x > areaMin.x && areaMax.y > areaMin.y; }
    /// What the live camera follows and aims at (the diver), whatever point it moves with.
    engine::GameObject* Target() const { return target_.Get(); }

    /// Steps a brain that is set to manual update, after everything else has moved this frame.
    void LateUpdate() override;

protected:
    void SetUp() override;

private:
    void SwitchCamera();
    /// Points `v` at `target`, through the area's follow point when there is an area.
    void Aim(engine::VirtualCamera& v, engine::GameObject* target);
    void MoveFollowPoint();

    engine::Ref<engine::GameObject> target_;
    engine::Ref<engine::GameObject> followPoint_;
};

/// Content names of the camera components.
void RegisterCameraTypes();
