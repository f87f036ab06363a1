#include "src/player/FisherMan.h"

#include "engine/core/GameObject.h"
#include "src/game/CameraController.h"

void FisherMan::Awake() {
    GetNecessaryComponents();
    Init();
    RegisterEvents();
}

void FisherMan::OnDestroy() { UnregisterEvents(); }

void FisherMan::Active(bool value, bool withEffect) {
    isActiving_ = value;
    if (value) RefocusCamera();
}

void FisherMan::RefocusCamera() {
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraFollow(activeCFT.Get(), true);
    OnRefocus(transform());
}
