/*
 * Starts loading the current map as soon as the scene starts, or logs an error when there is no
 * manager.
 */
#include "src/game/SplashScene.h"

#include "engine/core/Log.h"
#include "src/game/GameManager.h"

void SplashScene::Start() {
    if (GameManager* gm = GameManager::Ins())
        gm->LoadMap(GameManager::CurrentMapIndex());
    else
        engine::Log::Error("SplashScene: no GameManager; the map cannot load");
}
