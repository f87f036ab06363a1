/*
 * Counts down to breaking a random tank and mends broken tanks after a repair is won. Each Update
 * first takes a pending repair, then runs brokeWaitTime down while breaking is allowed and no tank
 * is known to be broken. The countdown runs in memory; SetUp loads it, and repair, pause, quit and
 * destroy save it.
 */
#include "src/aquarium/TankManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataManager.h"
#include "src/game/DebugCheats.h"
#include "src/game/GameManager.h"
#include "src/services/AquariumRemoteDataManager.h"

#include <cmath>

bool TankManager::PipeMiniGameSwitch() {
    if (AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins()) return remote->TurnOnPipeMiniGame;
    return true;
}

float TankManager::RandomBreakTime() const {
    // Without a config asset, a default-built config supplies the range.
    return config ? config->DrawBreakTime() : TankManagerConfigs{}.DrawBreakTime();
}

float TankManager::BrokenWaitTime() const {
    if (!engine::Prefs().HasKey(kWaitTimeKey)) return RandomBreakTime();
    const float saved = engine::Prefs().GetFloat(kWaitTimeKey, TankManagerConfigs{}.DrawBreakTime());
    // A damaged value would stop the countdown for good.
    return std::isfinite(saved) ? saved : RandomBreakTime();
}

void TankManager::SetBrokenWaitTime(float seconds) {
    engine::Prefs().SetFloat(kWaitTimeKey, seconds);
}

void TankManager::SetUp() {
    brokeWaitTime = BrokenWaitTime();
    for (auto& t : tanks) {
        FishTank* tank = t.Get();
        if (tank && tank->IsBroken()) {
            // A tank already broken is adopted here, so Update holds the countdown instead of
            // breaking a second one.
            brokenTank = t;
            engine::Log::Infof("Broken tank: {}", tank->gameObject().Name());
            break;
        }
    }
    // Breaking waits for a level-up seen in this run.
    onLevelUp_ = DataManager::OnLevelUp.Subscribe([this] {
        canBreak = DataManager::Level() >= (config ? config->ActiveLevel : TankManagerConfigs{}.ActiveLevel);
    });
    onCheatBreak_ = DebugCheats::OnBreakTank.Subscribe([this] { TestBreak(); });
}

FishTank* TankManager::GetTank(const std::string& marinerID) const {
    for (auto& t : tanks)
        if (FishTank* tank = t.Get(); tank && tank->FishData() && tank->FishData()->ID == marinerID) return tank;
    return nullptr;
}

FishTank* TankManager::BrokenTank() const {
    return brokenTank.Get();
}

// Also forgets a tank that has been mended or destroyed in the meantime, which lets the countdown
// run again.
bool TankManager::HasBrokenTank() {
    FishTank* tank = brokenTank.Get();
    if (tank && tank->IsBroken()) return true;
    brokenTank.Reset();
    return false;
}

void TankManager::Update() {
    // Comes before the early return, so a won repair goes through even while breaking is switched
    // off.
    TakePendingRepair();
    if (!canBreak || !PipeMiniGameSwitch() || HasBrokenTank()) return;
    brokeWaitTime -= engine::Time::DeltaTime();
    if (brokeWaitTime < 0.0f) BreakRandomTank();
}

void TankManager::BreakRandomTank() {
    engine::Log::Debug("Break random tank");
    std::vector<FishTank*> candidates;
    for (auto& t : tanks)
        if (FishTank* tank = t.Get(); tank && tank->CanBreak()) candidates.push_back(tank);
    if (candidates.empty()) {
        brokenTank.Reset();
        // A new wait is drawn because the old one is already below zero, and Update would
        // otherwise search again every frame.
        brokeWaitTime = RandomBreakTime();
        return;
    }
    // The pick relies on Range leaving out its upper bound: three candidates give index 0, 1 or 2.
    FishTank* tank =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    brokenTank.Reset(tank);
    tank->Break();
    tank->Focus();
}

void TankManager::TestBreak() {
    if (!HasBrokenTank()) BreakRandomTank();
}

void TankManager::Repair(int) {
    // Goes through the whole list, since brokenTank remembers only one tank and more may be
    // broken.
    for (auto& t : tanks)
        if (FishTank* tank = t.Get(); tank && tank->IsBroken()) tank->Repair();
    brokenTank.Reset();
    brokeWaitTime = RandomBreakTime();
    SetBrokenWaitTime(brokeWaitTime);
}

bool TankManager::TanksReady() const {
    for (auto& t : tanks) {
        FishTank* tank = t.Get();
        // Missing, inactive and locked tanks are passed over, so they cannot hold a repair back.
        if (tank && tank->gameObject().ActiveInHierarchy() && tank->IsUnlocked() && !tank->IsSetUp()) return false;
    }
    return true;
}

void TankManager::TakePendingRepair() {
    GameManager* gm = GameManager::Ins();
    // The repair stays with the GameManager until the tanks are ready; taking it sooner could miss
    // a broken tank that has not been set up yet.
    if (!gm || !gm->HasPendingRepair() || !TanksReady()) return;
    if (std::optional<int> level = gm->TakePendingRepair()) Repair(*level);
}

// The countdown survives every way the game can stop: quit, going to the background, or
// leaving the map (the minigame trip unloads it).
void TankManager::OnApplicationPause(bool paused) {
    if (paused) SetBrokenWaitTime(brokeWaitTime);
}

void TankManager::OnApplicationQuit() {
    SetBrokenWaitTime(brokeWaitTime);
}

void TankManager::OnDestroy() {
    SetBrokenWaitTime(brokeWaitTime);
    Singleton::OnDestroy();
}
