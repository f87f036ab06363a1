/*
 * Takes the camera through a list of points on a game-time schedule, then hands it back to the
 * diver and completes the tutorial. FocusCamera starts the tour, Visit aims the camera and sets
 * the next deadline, and Update moves on when that passes.
 */
#include "src/tutorial/TutorialFocus.h"

#include "engine/core/Time.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/player/FisherMan.h"

void TutorialFocus::Begin() {
    Tutorial::Begin();
    FocusCamera(nullptr);
}

void TutorialFocus::FocusCamera(std::function<void()> finish) {
    finish_ = std::move(finish);
    touring_ = true;
    Visit(0);
}

void TutorialFocus::Visit(std::size_t index) {
    // If no point is left, including an empty list, the tour ends within this same call.
    while (index < CFTPoints.size() && !CFTPoints[index].Get())
        ++index;
    index_ = index;
    if (index_ >= CFTPoints.size()) {
        EndTour();
        return;
    }
    CameraController* camera = CameraController::Ins();
    if (camera) camera->SetCameraFollow(CFTPoints[index_].Get(), true);
    const float blend = camera ? camera->TimeChangeCamera() : 0.0f;
    // The hold is added to the blend: arriving at time 10 with a 2 second blend, the camera moves
    // on at 13.
    nextAt_ = engine::Time::GameTime() + blend + kHoldTime;
}

void TutorialFocus::Update() {
    if (touring_ && engine::Time::GameTime() >= nextAt_) Visit(index_ + 1);
}

void TutorialFocus::EndTour() {
    touring_ = false;
    AquariumManager* manager = AquariumManager::Ins();
    engine::GameObject* diver = manager ? manager->FocusingFisherMan() : nullptr;
    if (FisherMan* fisher = diver ? diver->GetComponent<FisherMan>() : nullptr)
        fisher->RefocusCamera();
    else if (CameraController* camera = CameraController::Ins())
        camera->SetCameraFollow(diver, true);
    if (auto finish = std::move(finish_)) finish();
    Complete();
}
