/*
 * Adapts a camera's lens to the device's aspect ratio in two ways. UpdateSize() scales the
 * authored lens on waking and whenever it is called. With keepFraming, two late hooks run around
 * the camera rig: the one after it records the rig's lens and widens it, and the one before it
 * puts the recorded lens back on the next frame, so widening does not build up.
 */
#include "src/game/AutoSizeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

void AutoSizeCamera::Awake() {
    if (!mainCamera) mainCamera.Reset(GetComponent<engine::Camera>());
    if (engine::Camera* c = mainCamera.Get()) {
        // The authored lens is kept so that repeated UpdateSize() calls scale from it and not from
        // their own result.
        defaultOrthoSize = c->orthographicSize;
        defaultFieldOfView = c->fieldOfView;
    }
    UpdateSize();
}

float AutoSizeCamera::GetRatio(AutoSizeMatchType type) const {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // No screen yet (or a broken framing) keeps the authored view.
    if (defaultScreen.x <= 0.0f || defaultScreen.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
    const float framed =
        type == AutoSizeMatchType::Width ? defaultScreen.x / defaultScreen.y : defaultScreen.y / defaultScreen.x;
    const float current = type == AutoSizeMatchType::Width ? w / h : h / w;
    // Framed for 1920x1080 and shown at 1024x768, a Width match gives 1.333 / 1.778 = 0.75 and a
    // Height match 1.333.
    return current / framed;
}

void AutoSizeCamera::UpdateSize() {
    engine::Camera* c = mainCamera.Get();
    if (!c) return;
    const float ratio = GetRatio(matchType);
    c->orthographicSize = defaultOrthoSize * ratio;
    c->fieldOfView = std::clamp(defaultFieldOfView * ratio, 1.0f, kMaxFieldOfView);
}

float AutoSizeCamera::FitFieldOfView(float fov, float framedAspect, float aspect) {
    if (!(framedAspect > 0.0f) || !(aspect > 0.0f) || aspect >= framedAspect) return fov;
    const float widen = std::sqrt(framedAspect / aspect);
    // A 60 degree view framed for 16:9 on a square screen has widen = sqrt(1.778) = 1.333, so it
    // becomes 2 * atan(0.577 * 1.333), about 75 degrees.
    const float half = std::tan(glm::radians(std::clamp(fov, 1.0f, kMaxFieldOfView)) * 0.5f) * widen;
    return std::clamp(glm::degrees(2.0f * std::atan(half)), 1.0f, kMaxFieldOfView);
}

void AutoSizeCamera::OnEnable() {
    if (!keepFraming) return;
    // Before the rig: give it back the lens it set, so a blend starts from the rig's own view.
    beforeRig_ = GetWorld().AddHook(engine::Stage::Late, -100, [this] {
        engine::Camera* c = mainCamera.Get();
        if (!c || rigFov_ < 0.0f) return;
        c->fieldOfView = rigFov_;
        c->orthographicSize = rigOrtho_;
    });
    afterRig_ = GetWorld().AddHook(engine::Stage::Late, 100, [this] {
        engine::Camera* c = mainCamera.Get();
        const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
        if (!c || w <= 0.0f || h <= 0.0f || defaultScreen.x <= 0.0f || defaultScreen.y <= 0.0f) return;
        // Recorded before the widening below, because these are the values given back to the rig.
        rigFov_ = c->fieldOfView;
        rigOrtho_ = c->orthographicSize;
        const float framed = defaultScreen.x / defaultScreen.y, aspect = w / h;
        c->fieldOfView = FitFieldOfView(rigFov_, framed, aspect);
        if (aspect < framed) c->orthographicSize = rigOrtho_ * std::sqrt(framed / aspect);
    });
}

void AutoSizeCamera::OnDisable() {
    beforeRig_.Reset();
    afterRig_.Reset();
    if (engine::Camera* c = mainCamera.Get(); c && rigFov_ >= 0.0f) {
        c->fieldOfView = rigFov_;
        c->orthographicSize = rigOrtho_;
    }
    // Negative marks no recorded lens, so enabling again cannot restore an old one.
    rigFov_ = rigOrtho_ = -1.0f;
}
