#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"
#include "src/data/TankManagerConfigs.h"
#include "src/game/SceneNames.h"

#include <functional>
#include <string>
#include <vector>

class FishTank;

/// Breaks one random tank at random intervals once the player's level allows it and the
/// pipe minigame is switched on, and repairs the broken tanks after a won minigame.
class TankManager : public BrivoExtension::Common::Singleton<TankManager> {
public:
    static constexpr const char* kWaitTimeKey = "FISH_TANK_BROKEN_WAIT_TIME";
    static constexpr const char* kMiniGameScene = SceneNames::kMiniGame;

    std::vector<engine::Ref<FishTank>> tanks;
    engine::AssetRef<TankManagerConfigs> config;

    /// The remote switch (on when there are no remote values).
    static bool PipeMiniGameSwitch();

    /// The first tank of that kind, or null.
    FishTank* GetTank(const std::string& marinerID) const;
    /// Repairs every broken tank (the level is not needed) and starts a new countdown.
    void Repair(int pipeLevel);
    /// Breaks a random tank now unless one is broken (debug).
    void TestBreak();
    /// The saved remaining time, or a fresh random one when none is saved.
    float BrokenWaitTime() const;
    void SetBrokenWaitTime(float seconds);
    float BrokeWaitTime() const { return brokeWaitTime; }
    bool CanBreak() const { return canBreak; }
    FishTank* BrokenTank() const;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    float RandomBreakTime() const;
    void BreakRandomTank();
    bool HasBrokenTank();
    /// A won repair waits until every shown, unlocked tank has rebuilt itself.
    bool TanksReady() const;
    void TakePendingRepair();

    float brokeWaitTime = 0.0f;
    engine::Ref<FishTank> brokenTank;
    bool canBreak = false;
    engine::Subscription onLevelUp_;
    engine::Subscription onCheatBreak_;
};
