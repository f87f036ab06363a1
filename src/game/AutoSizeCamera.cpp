#include "src/game/AutoSizeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include <algorithm>

void AutoSizeCamera::Awake() {
    if (!mainCamera) mainCamera.Reset(GetComponent<engine::Camera>());
    if (engine::Camera* c = mainCamera.Get()) {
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
    return current / framed;
}

void AutoSizeCamera::UpdateSize() {
    engine::Camera* c = mainCamera.Get();
    if (!c) return;
    const float ratio = GetRatio(matchType);
    c->orthographicSize = defaultOrthoSize * ratio;
    c->fieldOfView = std::clamp(defaultFieldOfView * ratio, 1.0f, kMaxFieldOfView);
}
