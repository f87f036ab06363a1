#include "src/game/CameraController.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "src/game/AutoSizeCamera.h"

void CameraController::SetUp() {
    currentCameraIndex = 0;
    currentCamera = cameras.empty() ? engine::Ref<engine::VirtualCamera>() : cameras.front();
    for (auto& c : cameras)
        if (c) c->SetEnabled(false);
    if (currentCamera) currentCamera->SetEnabled(true);
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) return;
    if (currentCamera) currentCamera->SetEnabled(false);
    currentCameraIndex = (currentCameraIndex + 1) % int(cameras.size());
    currentCamera = cameras[std::size_t(currentCameraIndex)];
    if (currentCamera) currentCamera->SetEnabled(true);
}

void CameraController::SetCameraFollow(engine::GameObject* target, bool switchCam) {
    if (isLockTarget) return;
    if (switchCam) SwitchCamera();
    if (engine::VirtualCamera* v = currentCamera.Get()) {
        v->follow.Reset(target);
        v->lookAt.Reset(target);
    }
}

void CameraController::LateUpdate() {
    if (engine::CameraBrain* brain = mainCamera.Get(); brain && brain->manualUpdate) brain->ManualUpdate();
}

bool CameraController::BeSeen(const glm::vec3& position) const {
    const engine::Camera* c = cam.Get();
    if (!c) return false;
    const glm::vec3 v = c->WorldToViewportPoint(position);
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
