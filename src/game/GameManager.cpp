/*
 * Runs the steps that outlast a single scene: loading maps, raising the level, the trip to the
 * repair minigame and the cheat switch. Work that spans frames is in the GameRoutines coroutines,
 * which GameManager starts on itself. The current map and a won repair are kept in preferences, so
 * they outlive both the scene and the run. Failed scene loads come back through OnSceneLoadFailed,
 * which is subscribed in Start and picks a fallback for each kind of scene.
 */
#include "src/game/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "src/audio/Vibrator.h"
#include "src/data/DataManager.h"
#include "src/game/LoadingGUI.h"
#include "src/game/SceneNames.h"
#include "src/services/AdManager.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

#include <any>

struct GameRoutines {
    static engine::Routine LoadMap(engine::Ref<GameManager> self, std::string sceneName) {
        engine::Tween::KillAll();
        // The start-up loading screen is still up on the first map: one loading screen, not two.
        const LoadingGUI* startup = LoadingGUI::Ins();
        // Decided once and kept for the whole routine, so the end hides the loading screen only if
        // this load showed it.
        const bool ownScreen = !(startup && startup->IsVisible());
        GUIController* gui = GUIController::Ins();
        if (ownScreen && gui) gui->ShowGUI(GuiName::Loading);
        auto op = engine::World::Current()->Scenes().LoadSceneAsync(sceneName);
        // Publishes the operation through MapLoad(), where the start-up overlay reads its progress
        // and waits for it to finish.
        if (GameManager* g = self.Get()) g->mapLoad_ = op;
        while (!op->isDone)
            co_await engine::Wait::NextFrame();
        co_await engine::Wait::Seconds(1.5);
        if (ownScreen)
            if (GUIController* g = GUIController::Ins()) g->HideGUI(GuiName::Loading);
    }

    static engine::Routine ShowLevelUp(int level, std::shared_ptr<MarinerData> data) {
        // Real time, so the popup still comes while the game is paused; a routine on the
        // persistent manager, so a map load's kill of every animation cannot drop it.
        co_await engine::Wait::RealSeconds(1.2);
        if (GUIController* gui = GUIController::Ins())
            gui->ShowGUI(GuiName::LevelUp, {std::any(level), std::any(std::move(data))});
        else
            engine::Log::Warning("No GUIController for LevelUpGUI");
    }
};

const AquariumConfigs& GameManager::Configs() const {
    // A static object, so the returned reference stays valid after the call when no configs are
    // set.
    static const AquariumConfigs defaults;
    return configs ? *configs : defaults;
}

int GameManager::CurrentMapIndex() {
    return engine::Prefs().GetInt("CURRENT_MAP", 0);
}

void GameManager::LoadMap(int index) {
    engine::SceneManager& scenes = GetWorld().Scenes();
    // Map 0 is not checked because it is the fallback itself. A saved 7 with no scene "Map 7"
    // becomes 0, and that 0 is what gets saved below.
    if (index != 0 && !scenes.SceneExists(MapSceneName(index))) {
        engine::Log::Warningf("No scene '{}' for the saved map {}; loading map 0", MapSceneName(index), index);
        index = 0;
    }
    engine::Prefs().SetInt("CURRENT_MAP", index);
    StartRoutine(GameRoutines::LoadMap(engine::Ref<GameManager>(this), MapSceneName(index)));
}

void GameManager::UpLevel(std::shared_ptr<MarinerData> data) {
    DataManager* dm = DataManager::Ins();
    if (!dm) {
        engine::Log::Error("UpLevel without a DataManager");
        return;
    }
    // Must run before Level() is read below, so the popup gets the new level. That number is fixed
    // here, not after the delay.
    dm->Uplevel();
    StartRoutine(GameRoutines::ShowLevelUp(DataManager::Level(), std::move(data)));
}

void GameManager::StartRepairTank(int level) {
    // Kept until RepairTank saves it, whether the minigame is won or fails to load.
    PipeLevel = level;
    if (LoadingGUI* loading = LoadingGUI::Ins())
        loading->LoadScene(SceneNames::kMiniGame, {});
    else
        engine::Log::Errorf("No LoadingGUI to load {}", SceneNames::kMiniGame);
}

void GameManager::RepairTank() {
    // Saved before the event is raised, so a handler can take it at once. With no handler the key
    // simply stays for a later TakePendingRepair.
    engine::Prefs().SetInt(kPendingRepairKey, PipeLevel);
    OnPendingRepair();
}

bool GameManager::HasPendingRepair() const {
    return engine::Prefs().HasKey(kPendingRepairKey);
}

std::optional<int> GameManager::TakePendingRepair() {
    // Tests for the key rather than its value, so a saved level 0 still counts as pending. The key
    // is deleted after reading, so a second call gets nothing.
    if (!HasPendingRepair()) return std::nullopt;
    const int level = engine::Prefs().GetInt(kPendingRepairKey, 0);
    engine::Prefs().DeleteKey(kPendingRepairKey);
    return level;
}

void GameManager::Vibrate() {
    // The delay caller is asked only when vibration is allowed.
    if (DataManager::CanVibrate() && vibrateCaller.Call()) BrivoExtension::Common::Vibrator::SoftVibrate();
}

bool GameManager::CanShowAds() const {
    return !IsCheating && API::Ads::AdManager::Ins() != nullptr;
}

void GameManager::TurnOnCheat() {
    IsCheating = true;
    if (auto* ads = API::Ads::AdManager::Ins()) ads->HideBanner();
    OnTurnOnCheat();
}

void GameManager::OnSceneLoadFailed(const std::string& scene, const std::string& error) {
    if (scene == SceneNames::kMiniGame) {
        engine::Log::Error("The repair minigame could not be loaded; the tank is repaired without it");
        RepairTank();
        return;
    }
    // The rfind test means "starts with": "Map 3" passes and leads to LoadMap(0). Map 0 is
    // excluded, or its own failure would start the same load again and again.
    if (scene.rfind("Map ", 0) == 0 && scene != MapSceneName(0)) {
        engine::Log::Errorf("Map scene '{}' could not be loaded; loading map 0", scene);
        LoadMap(0);
    } else if (scene == MapSceneName(0)) {
        // Without map 0 there is nothing to fall back to: stop rather than idle in an empty world.
        GetWorld().RequestFatalStop(scene + " could not be loaded: " + error);
    }
}

void GameManager::Start() {
    // The handler captures this, so its subscription is held as a member of the same object.
    loadFailed_ = GetWorld().Scenes().OnSceneLoadFailed.Subscribe(
        [this](const std::string& scene, const std::string& error) { OnSceneLoadFailed(scene, error); });
    vibrateCaller.SetDelayTime(vibrateDelay);
    // IsCheating can already be set from content, in which case TurnOnCheat never ran and its
    // effects are applied here.
    if (!IsCheating) return;
    if (auto* ads = API::Ads::AdManager::Ins()) ads->HideBanner();
    OnTurnOnCheat();
}
