/*
 * Builds divers and fish for the catch tests without needing a loaded map. MakeDiver assembles the
 * object tree while it is inactive, wakes it, then connects the bag view and the main bag, so a
 * test gets a diver ready to catch. A test registers a kind, spawns it with FishAt and reports it
 * through Enter and Exit, then steps the world to let time pass. The kinds map is shared between
 * Register and the lookup of the bags made here.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/player/catch/FishCatcher.h"
#include "tests/game/marine/MarineFixture.h"

#include <map>
#include <memory>
#include <string>

namespace catch_test {

/// A diver as the map builds one: catch volume, bag view with its store volume and jump point,
/// full-bag marker, and a main bag whose kinds are found in `kinds`.
struct Diver {
    // Plain pointers to objects the test world owns; they are valid as long as the world keeps
    // those objects.
    FisherMan* fisher = nullptr;
    FishCatcher* catcher = nullptr;
    FishBag* view = nullptr;
    engine::GameObject* marker = nullptr;
    std::shared_ptr<BagData> bag;
    int collected = 0;
    // Declared last and so destroyed first, which ends the subscription before the counter it
    // writes to is gone.
    engine::Subscription onCollect;
};

class CatchFixture : public marine_test::MarineFixture {
protected:
    CatchFixture() { area = Area({0, -2, 0}, {200, 4, 200}); }

    std::unique_ptr<Diver> MakeDiver(const std::string& name, int capacity, int catcherCapacity = 1) {
        auto d = std::make_unique<Diver>();
        engine::GameObject* root = w->CreateObject(name);
        // Inactive until the tree is complete, so components do not wake before their references
        // to marker, store and jump point are set.
        root->SetActive(false);
        d->fisher = root->AddComponent<FisherMan>();
        d->marker = w->CreateObject("Max", root);
        d->fisher->maxObject.Reset(d->marker);
        d->catcher = w->CreateObject("Catcher", root)->AddComponent<FishCatcher>();
        d->catcher->capacity = catcherCapacity;
        engine::GameObject* bagObj = w->CreateObject("Bag", root);
        bagObj->transform().SetLocalPosition({0, 1, -0.5f});
        d->view = bagObj->AddComponent<FishBag>();
        d->view->getFishPoint.Reset(w->CreateObject("GetFishPoint", bagObj));
        engine::GameObject* store = w->CreateObject("Store", bagObj);
        store->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        d->view->storePool.Reset(store->AddComponent<FishPool>());
        root->SetActive(true);
        d->fisher->SetCurrentBag(d->view);
        d->bag = std::make_shared<BagData>(false, [this](std::string_view id) { return Find(id); });
        d->bag->SetCapacity(capacity);
        // The callback holds the Diver's address, which stays the same when the unique_ptr is
        // returned to the caller.
        Diver* raw = d.get();
        d->onCollect =
            d->bag->OnCollect.Subscribe([raw](const MarinerBagData&, engine::Transform*) { ++raw->collected; });
        d->fisher->Active(true, false);
        // The main bag is connected last, once its capacity is set and the collect counter is
        // listening.
        d->fisher->SetMainBag(d->bag);
        return d;
    }

    // Replaces a kind registered earlier under the same id.
    std::shared_ptr<MarinerData> Register(std::shared_ptr<MarinerData> kind) {
        kinds[kind->ID] = kind;
        return kind;
    }
    std::shared_ptr<MarinerData> Find(std::string_view id) const {
        auto it = kinds.find(std::string(id));
        return it == kinds.end() ? nullptr : it->second;
    }

    Fish* FishAt(const std::shared_ptr<MarinerData>& kind, glm::vec3 at = {0, -2, 0}) {
        Fish* f = SpawnFreeFish(kind, area, at);
        if (f) f->Mover()->Active(false); // held still: catching is about time, not steering
        return f;
    }
    // Calls the trigger handler directly, without any physics overlap. In range therefore means
    // that Enter was called and Exit was not, whatever the positions are.
    static void Enter(Diver& d, Fish* f) { d.catcher->OnTriggerEnter(*f->GetComponent<engine::Collider>()); }
    static void Exit(Diver& d, Fish* f) { d.catcher->OnTriggerExit(*f->GetComponent<engine::Collider>()); }

    FishPool* area = nullptr;
    std::map<std::string, std::shared_ptr<MarinerData>> kinds;
};

} // namespace catch_test
