#include "src/minigame/CameraMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/minigame/ReadLevelData.h"

#include <cmath>

void CameraMinigameManager::Awake() {
    engine::Camera* camera = minigameCamera.Get();
    engine::GameObject* centre = CenterPoint.Get();
    if (camera && centre) offset = camera->transform().Position() - centre->transform().Position();
}

void CameraMinigameManager::LateUpdate() {
    engine::Camera* camera = minigameCamera.Get();
    engine::GameObject* centre = CenterPoint.Get();
    if (!camera || !centre) return;
    camera->transform().SetPosition(centre->transform().Position() + offset);
    // The size is known once the level is read, which may come after this wakes.
    if (ReadLevelData* reader = ReadData.Get()) {
        const float fov =
            static_cast<float>(reader->CurrentLevel.ColumeCount * reader->CurrentLevel.RowCount) * 0.05f + 60.0f;
        camera->fieldOfView = FieldOfViewFor(fov, camera->Aspect());
    }
}

float CameraMinigameManager::FieldOfViewFor(float fieldOfView, float aspect) {
    // The angle frames the board's height on a wide screen. On a narrow one the view across is
    // kept at no less than kNarrowest of that angle, so the board's sides stay on screen.
    if (!(aspect > 0.0f) || aspect >= kNarrowest) return fieldOfView;
    const float half = glm::radians(fieldOfView) * 0.5f;
    return glm::degrees(2.0f * std::atan(std::tan(half) * kNarrowest / aspect));
}
