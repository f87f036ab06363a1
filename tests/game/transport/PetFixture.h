/*
 * Builds a small world for tests of pets and shops: shipped tables, a diver, and a pet manager
 * with its template and spawn point. The constructor calls Build, and Reload calls it again on a
 * new world that holds the old one's saved values. Helpers look up records by ID, hand out
 * creatures, and make a shop item by hand. The fixture's pointers to world objects are replaced at
 * every Build, so copies kept from before a Reload are dead.
 */
#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/data/ListMarinerData.h"
#include "src/data/ListPetData.h"
#include "src/game/GameManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/PlayerBags.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/transport/Pet.h"
#include "src/transport/PetItem.h"
#include "src/transport/PetManager.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// The shipped tables, a diver with its bags, and the pet manager over the shipped pet
/// template with its spawn point. `Reload` is a restart on the same save.
class PetFixture : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first fixture object exists, so the content is in
    // place when the constructor loads tables and templates.
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    PetFixture() { Build(); }

    void Build() {
        engine::TweenRunner::Of(w->world());
        (*w)->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        // Gives up after 60 frames without failing the test, so tables that did not load show up
        // only in later steps.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w->Step();
        engine::GameObject* p = (*w)->CreateObject("Player");
        // The components are added while inactive, so all three are present when the first one
        // wakes.
        p->SetActive(false);
        p->SetTag("Player");
        p->AddComponent<PlayerMover>();
        player = p->AddComponent<Player>();
        bags = p->AddComponent<PlayerBags>();
        p->SetActive(true);
        engine::GameObject* m = (*w)->CreateObject("Pets");
        m->SetActive(false);
        manager = m->AddComponent<PetManager>();
        engine::GameObject* tpl = engine::AssetStore::Instance().LoadTemplate("templates/Pet");
        manager->petPrefab.Reset(tpl ? tpl->GetComponent<Pet>() : nullptr);
        spawn = (*w)->CreateObject("Pet Spawn", m);
        // Its distance from the diver: a pet made there stays put.
        spawn->transform().SetPosition({1.8f, 0, 0});
        manager->petSpawn.Reset(spawn);
        m->SetActive(true);
        w->Step();
    }

    void Reload() {
        // Copied out first, since the store goes with its world. The old world is then destroyed
        // before the next is made, so the two never exist at once.
        const engine::PrefEntries saved = w->prefs().Snapshot();
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        Build();
    }

    std::shared_ptr<PetData> Record(const std::string& id) const { return data->AllPetDatas()->GetData(id); }
    std::shared_ptr<MarinerData> Creature(const std::string& id) const { return data->AllMarinerDatas()->GetData(id); }
    void Give(const std::string& creature, int count) { bags->InfinityBagData()->Get(Creature(creature), count); }
    // The record is dereferenced, so the ID must be in the table.
    int Held(const std::string& creature) const { return bags->GetCollectionQuantity(*Creature(creature)); }

    PetItem* Item(const std::string& id) {
        engine::GameObject* g = (*w)->CreateObject("Item " + id);
        // The fields are wired before the item wakes; SetData comes once it is active.
        g->SetActive(false);
        auto* item = g->AddComponent<PetItem>();
        auto button = [&](const char* name) { return (*w)->CreateObject(name, g)->AddComponent<engine::Button>(); };
        item->watchText.Reset((*w)->CreateObject("Watch", g)->AddComponent<engine::Text>());
        item->usingGroup.Reset((*w)->CreateObject("Using", g));
        item->watchButton.Reset(button("WatchButton"));
        item->useButton.Reset(button("UseButton"));
        item->buyButton.Reset(button("BuyButton"));
        g->SetActive(true);
        item->SetData(Record(id));
        return item;
    }

    /// Pets in the world, the template aside.
    int PetCount() {
        // The search takes in inactive pets too; the comparison adds 0 for the template and 1 for
        // another pet.
        int n = 0;
        for (engine::GameObject* r : (*w)->AllRoots())
            for (Pet* pet : r->GetComponentsInChildren<Pet>(true))
                n += pet != manager->petPrefab.Get();
        return n;
    }
    static std::string ModelName(const Pet& pet) {
        const engine::GameObject* m = pet.currentModel.Get();
        return m ? m->Name() : "<none>";
    }
    // Looks at the button's own flag, not its parents'; an unset button counts as hidden.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().ActiveSelf(); }

    /// A scripted ad provider and the ad manager over it, with a game manager allowing ads.
    engine::ScriptedAdMediation* BootAds() { return test_support::BootScriptedAds(*w); }

    // Made by its initialiser because Build, called in the constructor body, already needs a
    // world.
    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    DataManager* data = nullptr;
    Player* player = nullptr;
    PlayerBags* bags = nullptr;
    PetManager* manager = nullptr;
    engine::GameObject* spawn = nullptr;
};
