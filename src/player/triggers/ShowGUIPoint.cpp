/*
 * Waits for the progress point's completion event, then asks the GUI controller for the screen
 * named guiName, plays the particle effect if one is set and raises OnShow, with or without a
 * controller.
 */
#include "src/player/triggers/ShowGUIPoint.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/player/triggers/ProgressPoint.h"
#include "src/ui/GUIController.h"

void ShowGUIPoint::Awake() {
    LockedFeature::Awake();
    if (!progressPoint) progressPoint.Reset(GetComponent<ProgressPoint>());
    if (!progressPoint) return;
    onComplete_ = progressPoint->OnCompleteProgress.Subscribe([this](engine::GameObject*) { ShowGUI(); });
}

void ShowGUIPoint::ShowGUI() {
    if (GUIController* gui = GUIController::Ins())
        gui->ShowGUI(guiName);
    else
        engine::Log::Warningf("ShowGUIPoint '{}': no GUIController for '{}'", gameObject().Name(), guiName);
    if (shockParticle) shockParticle->Play();
    OnShow();
}
