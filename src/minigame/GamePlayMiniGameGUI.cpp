/*
 * Runs the puzzle's play screen through the shared screen controller: its back button, wired up in
 * SetUp, closes the screen and loads the world scene.
 */
#include "src/minigame/GamePlayMiniGameGUI.h"

#include "engine/ui/Button.h"
#include "src/minigame/MinigameManager.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

GamePlayMiniGameGUI* GamePlayMiniGameGUI::Find() {
    GUIController* gui = GUIController::Ins();
    // The cast yields null too when the controller's screen is of another type.
    return gui ? dynamic_cast<GamePlayMiniGameGUI*>(gui->GetGUI(GuiName::GamePlayMiniGame)) : nullptr;
}

void GamePlayMiniGameGUI::Hide() {
    if (GUIController* gui = GUIController::Ins()) gui->HideGUI(GuiName::GamePlayMiniGame);
}

void GamePlayMiniGameGUI::SetBackInteractable(bool on) {
    if (engine::Button* b = BackToGameButton.Get()) b->interactable = on;
}

void GamePlayMiniGameGUI::SetUp() {
    BaseGUI::SetUp();
    if (engine::Button* b = BackToGameButton.Get()) onBack_ = b->onClick.Subscribe([this] { BackToGame(); });
}

void GamePlayMiniGameGUI::BackToGame() {
    Hide();
    MinigameManager::LoadWorld();
}
