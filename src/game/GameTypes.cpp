/*
 * Ties the names used in content to the C++ components and their fields. RegisterGameTypes first
 * calls the registration functions for GUI and camera types, then registers the game's own
 * components one by one. Each string is the content name and each member pointer says where the
 * value goes, so renaming a member is harmless while changing a string breaks content that uses
 * it.
 */
#include "src/game/GameTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/game/GameManager.h"
#include "src/game/LoadingGUI.h"
#include "src/game/OccluderFader.h"
#include "src/game/SaveNotice.h"
#include "src/game/SceneNames.h"
#include "src/game/SplashScene.h"
#include "src/game/TransitionGUI.h"
#include "src/ui/GuiTypes.h"

namespace game {

void RegisterGameTypes() {
    using engine::RegisterComponent;
    RegisterGuiTypes();
    // Adds CameraController, AutoSizeCamera and the enum for its match type, which are listed
    // beside the camera code.
    RegisterCameraTypes();
    // Declares the scenes this component names itself: map 0, the fallback of LoadMap, and the
    // minigame, which StartRepairTank chooses although LoadingGUI does the loading. PipeLevel and
    // the other run-time state are not registered and start from their in-class values.
    RegisterComponent<GameManager>("GameManager")
        .LoadsScene(GameManager::MapSceneName(0))
        .LoadsScene(SceneNames::kMiniGame)
        .Field("needDontDestroy", &GameManager::needDontDestroy)
        .Field("configs", &GameManager::configs)
        .Field("vibrateDelay", &GameManager::vibrateDelay)
        .Field("IsCheating", &GameManager::IsCheating);
    RegisterComponent<SplashScene>("SplashScene").Field("datas", &SplashScene::datas);
    // The world scene belongs here because the start-up routine loads it by name.
    RegisterComponent<LoadingGUI>("LoadingGUI")
        .LoadsScene(SceneNames::kWorld)
        .Field("needDontDestroy", &LoadingGUI::needDontDestroy)
        .Field("graphics", &LoadingGUI::graphics)
        .Field("panel", &LoadingGUI::panel)
        .Field("minLoadTime", &LoadingGUI::minLoadTime)
        .Field("progressFill", &LoadingGUI::progressFill)
        .Field("fillSpeed", &LoadingGUI::fillSpeed);
    // layerMask is not registered, so content cannot set it by name and it keeps the default from
    // the class.
    RegisterComponent<OccluderFader>("OccluderFader")
        .Field("target", &OccluderFader::target)
        .Field("fadeAlpha", &OccluderFader::fadeAlpha)
        .Field("aimHeight", &OccluderFader::aimHeight)
        .Field("feetHeight", &OccluderFader::feetHeight);
    RegisterComponent<SaveNotice>("SaveNotice")
        .Field("needDontDestroy", &SaveNotice::needDontDestroy)
        .Field("panel", &SaveNotice::panel)
        .Field("label", &SaveNotice::label)
        .Field("noticeSeconds", &SaveNotice::noticeSeconds);
    RegisterComponent<TransitionGUI>("TransitionGUI")
        .Field("needDontDestroy", &TransitionGUI::needDontDestroy)
        .Field("timeShow", &TransitionGUI::timeShow)
        .Field("timeWait", &TransitionGUI::timeWait)
        .Field("curtain", &TransitionGUI::curtain);
    RegisterComponent<AquariumManager>("AquariumManager")
        .Field("player", &AquariumManager::player)
        .Field("fishPrefab", &AquariumManager::fishPrefab)
        .Field("xRange", &AquariumManager::xRange)
        .Field("zRange", &AquariumManager::zRange)
        .Field("FishActiveRange", &AquariumManager::FishActiveRange);
}

} // namespace game
