#include "src/minigame/CameraMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/minigame/ReadLevelData.h"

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
    if (ReadLevelData* reader = ReadData.Get())
        camera->fieldOfView =
            static_cast<float>(reader->CurrentLevel.ColumeCount * reader->CurrentLevel.RowCount) * 0.05f + 60.0f;
}
