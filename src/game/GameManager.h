#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/SceneManager.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/core/Singleton.h"
#include "src/data/AquariumConfigs.h"
#include "src/data/MarinerData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// The game's top-level flow: map loading, level-up, the repair trip; survives scene loads.
class GameManager : public BrivoExtension::Common::Singleton<GameManager> {
public:
    /// The main tuning record.
    engine::AssetRef<AquariumConfigs> configs;
    /// Seconds between two vibrations.
    float vibrateDelay = 0.2f;

    /// Debug mode: no ads.
    bool IsCheating = false;
    /// Times this run the player declined the offer of more creatures.
    int NumCloseMoreMariner = 0;
    /// Pipe-minigame level of the tank being repaired.
    int PipeLevel = 0;
    bool IsShowingPopup = false;

    /// Fish movement re-reads its tuning (debug key).
    static inline engine::Event<> OnChangeFishConfig;
    /// Cheat mode switched on (the ad manager hides its banner).
    static inline engine::Event<> OnTurnOnCheat;
    /// A won repair is waiting; a live tank manager takes it at once.
    static inline engine::Event<> OnPendingRepair;

    const AquariumConfigs& Configs() const;
    static int CurrentMapIndex();
    static std::string MapSceneName(int index) { return "Map " + std::to_string(index); }

    /// Saves the index and loads "Map {index}" behind the loading screen; an index naming
    /// no scene loads map 0 instead.
    void LoadMap(int index);
    /// The running or last map load (its progress feeds the loading bar); null before any.
    std::shared_ptr<const engine::AsyncOperation> MapLoad() const { return mapLoad_; }
    /// Raises the level; 1.2 real seconds later opens "LevelUpGUI" with [new level, data].
    void UpLevel(std::shared_ptr<MarinerData> data);
    void StartRepairTank(int level);
    /// Saved while a won repair waits for the map's tank manager (the pipe level).
    static constexpr const char* kPendingRepairKey = "PIPE_REPAIR_PENDING";

    /// Called when the minigame is won: saves the repair until the map's tank manager takes
    /// it, so neither a slow map load nor a quit on the way back loses it.
    void RepairTank();
    /// The pending repair's pipe level, once; none when nothing is pending.
    std::optional<int> TakePendingRepair();
    bool HasPendingRepair() const;

    void Vibrate();
    bool CanShowAds() const;
    void TurnOnCheat();

    void Start() override;

private:
    friend struct GameRoutines;
    /// A map that fails goes back to map 0 (and the save stops naming it); a repair minigame
    /// that fails counts as won, so the tank is not left broken with no way to repair it.
    void OnSceneLoadFailed(const std::string& scene, const std::string& error);
    engine::Subscription loadFailed_;
    BrivoExtension::Common::DelayCaller vibrateCaller;
    std::shared_ptr<engine::AsyncOperation> mapLoad_;
};
