/*
 * Builds the small game map that the bonus tests share and lets them restart it on the same save.
 * The fixture creates the bonus items once, then BuildMap puts a player and a bonus manager into a
 * world and connects the manager to those items and to a recording vehicle stub. Restart swaps the
 * world but keeps the preferences, the items and the logged events, so a test can compare two
 * runs. Pointers to components and to the stub belong to the current world and are renewed by each
 * BuildMap.
 */
#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenRunner.h"
#include "src/core/PoolObjects.h"
#include "src/data/BonusItemConfigs.h"
#include "src/data/GameAnalytics.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/bag/PlayerBags.h"
#include "src/rewards/BonusItemManager.h"
#include "src/rewards/BonusMoveSpeedData.h"
#include "src/rewards/BonusSpecialBagData.h"
#include "src/rewards/BonusVehicleData.h"
#include "src/rewards/IBonusVehicles.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/GUIController.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bonus_test {

/// Stands in for the owner of the player's vehicles and writes down what it was asked.
class StubVehicles : public IBonusVehicles {
public:
    VehicleType current = VehicleType::Ground;
    // Indexed by the numeric value of the vehicle type, with the default ground vehicle first and
    // the water one second.
    std::string usingID[2] = {"scooter", "jetski"};
    std::vector<std::pair<VehicleType, std::string>> given;
    std::vector<VehicleType> defaultsBack;

    VehicleType CurrentVehicleType() const override { return current; }
    std::string UsingVehicleID(VehicleType type) const override { return usingID[static_cast<int>(type)]; }
    // A null vehicle is recorded with an empty ID, so the call still shows up in the list.
    void SetVehicle(VehicleType type, const std::shared_ptr<VehicleData>& vehicle) override {
        given.emplace_back(type, vehicle ? vehicle->ID : std::string());
        usingID[static_cast<int>(type)] = vehicle ? vehicle->ID : std::string();
    }
    // Restores the same IDs that the stub starts with, so later queries see the player back on the
    // default vehicle.
    void ChangeToDefaultVehicle(VehicleType type) override {
        defaultsBack.push_back(type);
        usingID[static_cast<int>(type)] = type == VehicleType::Water ? "jetski" : "scooter";
    }
};

/// A map with the pool, the screen controller, a player (mover and animator) and the bonus
/// manager over items built here. `Restart` starts a new world on the same save, as a new run
/// of the game does; the items are the same records, as the data table would give them.
class BonusFixture : public ::testing::Test {
protected:
    // The items and the analytics subscription come before BuildMap, so events raised while the
    // map starts are recorded too. The play screen flag is still false at this point, whatever a
    // derived class sets later.
    BonusFixture() {
        game::test::UseShippedContent();
        // Two items of one kind that differ in both value and time, so a test can tell which of
        // them is running: 2.0 for 60 s against 5.0 for 30 s.
        speed = Speed("speed_small", 2.0f, 60.0f);
        bigSpeed = Speed("speed_big", 5.0f, 30.0f);
        buggy = std::make_shared<VehicleData>();
        buggy->ID = "beach_buggy";
        boat = std::make_shared<VehicleData>();
        boat->ID = "speedboat";
        buggyBonus = Vehicle("bonus_buggy", VehicleType::Ground, buggy);
        boatBonus = Vehicle("bonus_boat", VehicleType::Water, boat);
        configs = std::make_shared<BonusItemConfigs>();
        glass = std::make_shared<BonusSpecialBagData>();
        glass->ID = "glass_tank";
        glass->Name = "Glass Tank";
        glass->TypeID = "SpecialBag";
        glass->TimeBonus = 120.0f;
        configs->AllBonusItems = {speed, bigSpeed, buggyBonus, boatBonus, glass};
        // Lists name their items by ID, as the shipped table does.
        auto byId = std::make_shared<BaseData>();
        byId->ID = "glass_tank";
        configs->BonusGlassTank = byId;
        configs->BonusGroundVehicles = {buggyBonus};
        configs->BonusWaterVehicles = {boatBonus};
        analytics =
            GameAnalytics::OnLogEvent.Subscribe([this](const std::string& name, const GameAnalytics::Params& params) {
                events.emplace_back(name, params);
            });
        BuildMap();
    }

    static std::shared_ptr<BonusMoveSpeedData> Speed(const std::string& id, float value, float time) {
        auto d = std::make_shared<BonusMoveSpeedData>();
        d->ID = id;
        d->Name = "Speed Boost";
        d->TypeID = "MoveSpeed";
        d->TimeBonus = time;
        d->bonusValue = value;
        return d;
    }
    static std::shared_ptr<BonusVehicleData> Vehicle(const std::string& id, VehicleType type,
                                                     std::shared_ptr<VehicleData> vehicle) {
        auto d = std::make_shared<BonusVehicleData>();
        d->ID = id;
        // Ground and water vehicles are separate kinds, and neither shares a kind with the speed
        // boosts.
        d->TypeID = type == VehicleType::Water ? "WaterVehicle" : "GroundVehicle";
        d->TimeBonus = 60.0f;
        d->VehicleType = type;
        d->BonusVehicle.asset = std::move(vehicle);
        return d;
    }

    // Needs a fresh world in w with its preferences already filled, because the manager resumes
    // saved boosts while the map starts.
    void BuildMap() {
        engine::TweenRunner::Of(w->world());
        (*w)->CreateObject("PoolObjects")->AddComponent<BrivoExtension::Common::PoolObjects>();
        gui = (*w)->CreateObject("GUIController")->AddComponent<GUIController>();
        remote = (*w)->CreateObject("Remote")->AddComponent<AquariumRemoteDataManager>();
        if (withPlayScreen) engine::InstantiateTemplate("GUI/PlayGUI");
        engine::GameObject* p = (*w)->CreateObject("Player");
        // The player stays inactive until its tag and all its components are in place, so none of
        // them starts while another is still missing.
        p->SetActive(false);
        p->SetTag("Player");
        mover = p->AddComponent<PlayerMover>();
        animator = p->AddComponent<FishermanAnimator>();
        player = p->AddComponent<Player>();
        bags = p->AddComponent<PlayerBags>();
        p->SetActive(true);
        engine::GameObject* m = (*w)->CreateObject("BonusItemManager");
        // Activated only after its configs and vehicles are set, and after the player exists.
        // Resuming a saved boost needs the item records, the vehicles and a mover to act on.
        m->SetActive(false);
        manager = m->AddComponent<BonusItemManager>();
        manager->configs.asset = configs;
        // The manager takes ownership of the stub. The raw pointer kept for the tests is good only
        // as long as that manager lives.
        auto stub = std::make_unique<StubVehicles>();
        vehicles = stub.get();
        manager->SetVehicles(std::move(stub));
        m->SetActive(true);
        // One frame lets the new objects start, so tests can check a resumed boost straight after
        // Restart.
        w->Step();
    }

    /// A new run on the save: the old world is gone without a word (as when the game is killed).
    void Restart() {
        // Copied out before the world is destroyed and written back before BuildMap. Only
        // preferences pass through here; a countdown value that was never saved is lost.
        const engine::PrefEntries saved = w->prefs().Snapshot();
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        BuildMap();
    }

    void Play(double seconds) { w->StepSeconds(seconds); }
    // Counts over the whole test, since a restart does not clear the events.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e.first == event ? 1 : 0;
        return n;
    }

    /// The shipped play screen in the map, before the manager (as in the map).
    bool withPlayScreen = false;
    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    std::shared_ptr<BonusMoveSpeedData> speed, bigSpeed;
    std::shared_ptr<VehicleData> buggy, boat;
    std::shared_ptr<BonusVehicleData> buggyBonus, boatBonus;
    std::shared_ptr<BonusSpecialBagData> glass;
    std::shared_ptr<BonusItemConfigs> configs;
    std::vector<std::pair<std::string, GameAnalytics::Params>> events;
    // Its handler writes to events, so it is declared after that list and is destroyed before it.
    engine::Subscription analytics;
    GUIController* gui = nullptr;
    AquariumRemoteDataManager* remote = nullptr;
    PlayerBags* bags = nullptr;
    Player* player = nullptr;
    PlayerMover* mover = nullptr;
    FishermanAnimator* animator = nullptr;
    BonusItemManager* manager = nullptr;
    StubVehicles* vehicles = nullptr;
};

} // namespace bonus_test
