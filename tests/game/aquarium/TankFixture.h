/*
 * Builds the small map that the aquarium tests run on and offers helpers to add tanks, load the
 * player's bag and simulate a restart. The constructor prepares shared data and templates once,
 * then BuildMap fills a world with the manager objects, the player and a bag. Reload repeats only
 * the world part on a copy of the saved preferences, so data and templates carry over while object
 * pointers do not. Tanks are not part of the map: a test adds them with Tank, steps a frame, and
 * must add them again after a reload.
 */
#pragma once

#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "src/aquarium/ActionBubbleFP.h"
#include "src/aquarium/AquariumModel.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/FishTankModel.h"
#include "src/aquarium/MoreFishOffer.h"
#include "src/aquarium/TankCountFP.h"
#include "src/aquarium/TankManager.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/data/DataIdentifier.h"
#include "src/data/ListModelData.h"
#include "src/data/TankModelData.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/marine/Fish.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/GUIController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// A map with the pool, the aquarium manager, the screen controller and the camera controller,
/// tanks built as the tank template builds them (model, count follower, repair bubble) and a
/// player carrying fish. `Reload` starts a new world on the same save, as a restart does.
class TankFixture : public ::testing::Test {
protected:
    // Types are registered and the content root is set before Model() loads its template, which
    // depends on both. Of the two models, the basic one holds 5 fish and is owned from the start;
    // the reef one holds 8 and is not.
    TankFixture() {
        game::RegisterAllTypes();
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        clownfish = std::make_shared<MarinerData>();
        clownfish->ID = "clownfish";
        clownfish->Name = "Clownfish";
        clownfish->Avatar = "avatar_clownfish";
        models = std::make_shared<ListModelData>();
        models->ID = "tank_models";
        models->defaultModel = "tank_basic";
        models->Datas = {Model("tank_basic", 5, true), Model("tank_reef", 8, false)};
        models->BindRecords();
        fishTemplate = std::make_unique<engine::GameObject>("Fish");
        fishTemplate->AddComponent<Fish>();
        fishTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        BuildMap();
    }

    std::shared_ptr<TankModelData> Model(const std::string& id, int capacity, bool owned) {
        auto m = std::make_shared<TankModelData>();
        m->ID = id;
        m->Capacity = capacity;
        m->defaultUnlocked = true;
        m->defaultOwned = owned;
        m->Prefab.Reset(engine::AssetStore::Instance().LoadTemplate("templates/TankModel"));
        return m;
    }

    // Runs once for each world and reassigns gui, camera, player and bag, so the fixture's own
    // pointers are valid again after a reload while copies kept by a test are not.
    void BuildMap() {
        engine::TweenRunner::Of(w->world());
        (*w)->CreateObject("PoolObjects")->AddComponent<BrivoExtension::Common::PoolObjects>();
        gui = (*w)->CreateObject("GUIController")->AddComponent<GUIController>();
        // No screen templates here: a bare screen stands in for the more-fish offer.
        gui->listGuis[MoreFishOffer::kScreenName].Reset(
            (*w)->CreateObject(MoreFishOffer::kScreenName)->AddComponent<BaseGUI>());
        camera = (*w)->CreateObject("CameraController")->AddComponent<CameraController>();
        engine::GameObject* am = (*w)->CreateObject("AquariumManager");
        // Kept inactive until the fish prefab and the player are assigned, so the manager does not
        // start without them.
        am->SetActive(false);
        auto* manager = am->AddComponent<AquariumManager>();
        manager->fishPrefab.Reset(fishTemplate->GetComponent<Fish>());
        engine::GameObject* p = (*w)->CreateObject("Player");
        p->SetTag("Player");
        player = p->AddComponent<Player>();
        manager->player.Reset(p);
        am->SetActive(true);
        // The lookup ignores the id and answers clownfish for everything; a test with more kinds
        // needs its own bag. At most 10 fish fit.
        bag = std::make_shared<BagData>(false, [this](std::string_view) { return clownfish; });
        bag->SetCapacity(10);
        player->SetMainBag(bag);
    }

    /// A tank of clownfish, unlocked unless told otherwise; set up once the frame has run.
    FishTank* Tank(const std::string& name, bool unlocked = true, bool withModel = true) {
        engine::GameObject* g = (*w)->CreateObject(name);
        g->SetActive(false);
        g->AddComponent<DataIdentifier>()->UniqueID = "id" + name;
        if (withModel) (*w)->CreateObject("Model", g)->AddComponent<AquariumModel>()->modelData.asset = models;
        (*w)->CreateObject("Count", g)->AddComponent<TankCountFP>();
        (*w)->CreateObject("Repair", g)->AddComponent<ActionBubbleFP>();
        auto* tank = g->AddComponent<FishTank>();
        tank->SetData(clownfish);
        tank->defaultUnlocked = unlocked;
        tank->upLevel = false;
        g->SetActive(true);
        return tank;
    }

    // The preferences are copied before the old world goes, so anything written during its
    // teardown is lost; a test that relies on a save at quitting must trigger it first. The
    // explicit reset matters because plain assignment would construct the new world while the old
    // one still existed. The save is restored before BuildMap so that starting objects can read
    // it.
    void Reload() {
        const engine::PrefEntries saved = w->prefs().Snapshot();
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        BuildMap();
    }

    void Carry(int count) { bag->Get(clownfish, count); }
    // The bag may have no entry for clownfish, which counts as 0.
    int Carried() const {
        auto entry = bag->GetBagData(clownfish->ID);
        return entry ? entry->Quantity : 0;
    }
    /// The count over the tank (its follower from the shipped template), none before the first count.
    static TankCountFUI* Label(FishTank* t) {
        auto* point = t->gameObject().GetComponentInChildren<TankCountFP>(true);
        return point ? point->Spawned() : nullptr;
    }
    static ActionBubbleFP* Bubble(FishTank* t) { return t->gameObject().GetComponentInChildren<ActionBubbleFP>(true); }
    /// Long enough for every jump into a tank to land.
    void Land() { w->StepSeconds(FishTank::kJumpTime + 0.2); }

    // Declared first, so the world is built before the other members and destroyed after them.
    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    std::shared_ptr<MarinerData> clownfish;
    std::shared_ptr<ListModelData> models;
    std::unique_ptr<engine::GameObject> fishTemplate;
    std::shared_ptr<BagData> bag;
    // Not owned: these point into the current world and are set by BuildMap.
    Player* player = nullptr;
    GUIController* gui = nullptr;
    CameraController* camera = nullptr;
};
