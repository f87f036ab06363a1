/*
 * Keeps a ring of virtual cameras with the current one enabled, and decides what they follow.
 * SetUp enables the first camera, SetCameraFollow moves round the ring when asked and retargets
 * through Aim, and LateUpdate keeps the view up to date. When a ground area is set, cameras are
 * tied to a follow point instead of the target, and MoveFollowPoint holds that point inside the
 * area. The real target stays in target_, because the point's position is worked out from it again
 * in each LateUpdate.
 */
#include "src/game/CameraController.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "src/game/AutoSizeCamera.h"

#include <glm/common.hpp>

void CameraController::SetUp() {
    currentCameraIndex = 0;
    currentCamera = cameras.empty() ? engine::Ref<engine::VirtualCamera>() : cameras.front();
    for (auto& c : cameras)
        if (c) c->SetEnabled(false);
    if (currentCamera) currentCamera->SetEnabled(true);
    // The default corners are equal, so there is no area, followPoint_ stays empty and Aim later
    // hands cameras the target itself.
    if (!HasArea()) return;
    followPoint_.Reset(GetWorld().CreateObject("Camera Follow Point", &gameObject()));
    // The ring follows what the map names until the game asks for something else.
    for (auto& c : cameras)
        if (engine::VirtualCamera* v = c.Get(); v && v->follow) Aim(*v, v->follow.Get());
}

void CameraController::Aim(engine::VirtualCamera& v, engine::GameObject* target) {
    // Recorded before the branch, so Target() gives the real object even when the camera is tied
    // to the follow point.
    target_.Reset(target);
    if (!followPoint_ || !target) {
        v.follow.Reset(target);
        v.lookAt.Reset(target);
        return;
    }
    // Places the point on the new target first, so the camera is not handed a point still standing
    // at the old one.
    MoveFollowPoint();
    // Aiming at the point too keeps the view's angle at the area's edge: turning to the diver
    // from there tipped the camera steeply down at the south edge.
    v.follow = followPoint_;
    v.lookAt = followPoint_;
}

void CameraController::MoveFollowPoint() {
    engine::GameObject* point = followPoint_.Get();
    engine::GameObject* target = target_.Get();
    if (!point || !target) return;
    const glm::vec3 p = target->transform().Position();
    // The vec2's y holds world z. With an area from (-10, -20) to (10, 20), a target at (14, 3, 5)
    // puts the point at (10, 3, 5): height is not clamped.
    const glm::vec2 ground = glm::clamp(glm::vec2(p.x, p.z), areaMin, areaMax);
    point->transform().SetPosition({ground.x, p.y, ground.y});
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) return;
    if (currentCamera) currentCamera->SetEnabled(false);
    // Wraps at the end: with 3 cameras, index 2 goes to 0. A ring of one disables and enables the
    // same camera.
    currentCameraIndex = (currentCameraIndex + 1) % int(cameras.size());
    currentCamera = cameras[std::size_t(currentCameraIndex)];
    if (currentCamera) currentCamera->SetEnabled(true);
}

void CameraController::SetCameraFollow(engine::GameObject* target, bool switchCam) {
    if (isLockTarget) return;
    // Must come before Aim, so the new camera gets the target and the old one keeps its view.
    if (switchCam) SwitchCamera();
    if (engine::VirtualCamera* v = currentCamera.Get()) Aim(*v, target);
}

void CameraController::LateUpdate() {
    // The point moves before the brain steps, or the view would use last frame's position.
    MoveFollowPoint();
    if (engine::CameraBrain* brain = mainCamera.Get(); brain && brain->manualUpdate) brain->ManualUpdate();
}

bool CameraController::BeSeen(const glm::vec3& position) const {
    const engine::Camera* c = cam.Get();
    if (!c) return false;
    const glm::vec3 v = c->WorldToViewportPoint(position);
    // The depth test is needed because a point behind the camera can still have x and y within
    // bounds. A point exactly on a bound counts as unseen.
    return v.z > 0.0f && v.x > boundMin.x && v.x < boundMax.x && v.y > boundMin.y && v.y < boundMax.y;
}

float CameraController::TimeChangeCamera() const {
    const engine::CameraBrain* brain = mainCamera.Get();
    return brain ? brain->defaultBlend : 0.0f;
}

void RegisterCameraTypes() {
    engine::RegisterComponent<CameraController>("CameraController")
        .Field("cam", &CameraController::cam)
        .Field("cameras", &CameraController::cameras)
        .Field("mainCamera", &CameraController::mainCamera)
        .Field("boundMin", &CameraController::boundMin)
        .Field("boundMax", &CameraController::boundMax)
        .Field("followTarget", &CameraController::followTarget)
        .Field("areaMin", &CameraController::areaMin)
        .Field("areaMax", &CameraController::areaMax)
        .Field("rotationSpeed", &CameraController::rotationSpeed)
        .Field("moveSpeed", &CameraController::moveSpeed);
    engine::RegisterEnum<AutoSizeMatchType>(
        {{"Width", AutoSizeMatchType::Width}, {"Height", AutoSizeMatchType::Height}});
    engine::RegisterComponent<AutoSizeCamera>("AutoSizeCamera")
        .Field("defaultScreen", &AutoSizeCamera::defaultScreen)
        .Field("matchType", &AutoSizeCamera::matchType)
        .Field("matchRatio", &AutoSizeCamera::matchRatio)
        .Field("keepFraming", &AutoSizeCamera::keepFraming);
}
