/*
 * Builds a small but working sea for the marine tests, with an object pool, a manager, a diver, a
 * camera and templates that fish are spawned from. Construction registers the types and sets the
 * content root first, as the layer table and the tuning are found through it. A test then makes a
 * kind with Kind, a box to swim in with Area, and joins them in SpawnFreeFish. By default all fish
 * count as seen and within the manager's range, and tests narrow either to put fish to sleep.
 */
#pragma once

#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/marine/Fish.h"
#include "src/marine/FishModel.h"
#include "src/marine/FishMover.h"
#include "src/marine/FishPool.h"
#include "src/player/triggers/ObjectTrigger.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace marine_test {

// The fixture is built anew for each test, but types are registered once per process. An inline
// function has a single static flag however many test sources include it.
inline void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    game::RegisterAllTypes();
    // Templates name their tuning by content path, as the shipped ones do.
    engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
}

/// A map in miniature: the object pool, the aquarium manager following a diver object, a fish
/// template (body, range volume, model parent) and a model template tuned from content.
class MarineFixture : public ::testing::Test {
protected:
    MarineFixture() {
        RegisterOnce();
        BuildCamera();
        // Fish bodies and senses meet only what the shipped layer table lets them meet.
        std::string error;
        // The matrix is loaded only if the table could be read, and both steps report through the
        // same error text. It is an EXPECT because GoogleTest's ASSERT macros return from the
        // function, which a constructor does not allow.
        auto layers = engine::AssetStore::Instance().ReadJson("Physics/Layers", &error);
        EXPECT_TRUE(layers && physics.LoadMatrix(*layers, &error)) << error;
        w->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        diver = w->CreateObject("Diver");
        // Parked far from the origin, where tests place their fish, so none meets him until a test
        // moves him or calls the range methods itself.
        diver->transform().SetPosition({500, 0, 500});
        manager = w->CreateObject("AquariumManager")->AddComponent<AquariumManager>();
        manager->player.Reset(diver);
        manager->fishPrefab.Reset(MakeFishTemplate());
        // Ranges this wide make every fish count as near the diver; a test about distance sets its
        // own.
        manager->xRange = 1e6f;
        manager->zRange = 1e6f;
    }

    /// A camera high above the sea looking straight down, whose on-screen test takes in all it
    /// faces: every fish counts as seen until `OnScreen(false)`.
    void BuildCamera() {
        engine::GameObject* g = w->CreateObject("Main Camera");
        g->transform().SetPosition({0, 1000, 0});
        g->transform().SetEulerAngles({90, 0, 0});
        camera = w->CreateObject("CameraController")->AddComponent<CameraController>();
        camera->cam.Reset(g->AddComponent<engine::Camera>());
        OnScreen(true);
    }
    void OnScreen(bool seen) {
        // Unseen uses a minimum of 1 above a maximum of 0, an empty rectangle that no point can
        // lie in. Seen uses bounds of a billion either way.
        camera->boundMin = seen ? glm::vec2(-1e9f) : glm::vec2(1.0f);
        camera->boundMax = seen ? glm::vec2(1e9f) : glm::vec2(0.0f);
    }

    // Makes both templates: it returns the fish and, on the way, stores the model in modelTpl,
    // which Kind hands to every kind.
    BrivoExtension::Common::RecylableObject* MakeFishTemplate() {
        auto model = std::make_unique<engine::GameObject>("FishModelTpl");
        // Switched off before its components are added, so the template itself never comes to life
        // in the world; the fish template does the same.
        model->SetActive(false);
        model->AddComponent<FishModel>()->moveConfig.path = "Datas/FishMoverConfigs";
        modelTpl = w->Adopt(std::move(model))->GetComponent<FishModel>();

        auto root = std::make_unique<engine::GameObject>("FishTpl");
        root->SetActive(false);
        // The body and its range volume sit on different layers, so the layer table decides
        // separately what each one meets.
        root->SetLayer(10);
        auto* body = root->AddComponent<engine::SphereCollider>();
        body->isTrigger = true;
        body->radius = 0.3f;
        Fish* fish = root->AddComponent<Fish>();
        FishMover* mover = root->AddComponent<FishMover>();
        mover->randomMoveCaller.timeDelayMin = 1.0f;
        mover->randomMoveCaller.timeDelayMax = 2.0f;
        mover->escapeCaller.timeDelay = 0.2f;
        mover->jumpCaller.timeDelayMin = 5.0f; // as the shipped fish
        mover->jumpCaller.timeDelayMax = 12.0f;
        root->AddComponent<BrivoExtension::Common::Transformer>();
        // The world takes ownership here, and the raw pointer serves to hang the child objects on
        // the template.
        engine::GameObject* g = w->Adopt(std::move(root));
        engine::GameObject* range = w->CreateObject("Range", g);
        range->SetLayer(12);
        // Ten times the body's radius of 0.3, so a diver is sensed well before he touches the
        // fish.
        range->AddComponent<engine::SphereCollider>()->radius = 3.0f;
        fish->playerTrigger.Reset(range->AddComponent<ObjectTrigger>());
        fish->modelParent.Reset(w->CreateObject("Model", g));
        fish->main.Reset(w->CreateObject("Main", g));
        return fish;
    }

    // All kinds share one model template, so they differ only in ID, lock level and catch time.
    std::shared_ptr<MarinerData> Kind(const std::string& id, int lockLevel = 0, float catchTime = 1.0f) {
        auto d = std::make_shared<MarinerData>();
        d->ID = id;
        d->LockLevel = lockLevel;
        d->CatchTime = catchTime;
        d->Prefab.Reset(modelTpl);
        return d;
    }

    /// A swim area: one box at `at`, turned `yaw` degrees, scaled, with its centre offset.
    FishPool* Area(glm::vec3 at, glm::vec3 size, float yaw = 0.0f, glm::vec3 scale = glm::vec3(1.0f),
                   glm::vec3 centre = glm::vec3(0.0f)) {
        engine::GameObject* g = w->CreateObject("Area");
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles({0, yaw, 0});
        g->transform().SetLocalScale(scale);
        auto* box = g->AddComponent<engine::BoxCollider>();
        // Size and centre are in the object's own units, so the scale applies to both: a size of
        // 40 with a scale of 2 covers 80 world units.
        box->size = size;
        box->center = centre;
        return g->AddComponent<FishPool>();
    }

    Fish* SpawnFreeFish(const std::shared_ptr<MarinerData>& kind, FishPool* area, glm::vec3 at) {
        // The cast gives null both when nothing was spawned and when the result is not a Fish, so
        // callers check for null before use.
        auto* fish = dynamic_cast<Fish*>(manager->SpawnFish(kind, at));
        if (!fish) return nullptr;
        // The area and the free-swimming flag are set before activation, so the fish starts moving
        // with its limits known.
        fish->SetPool(area, true);
        fish->Active(true);
        return fish;
    }

    // Must stay the first member: the two references below are bound from this world, and the
    // constructor body uses all three.
    engine::test::TestWorld w;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    engine::TweenRunner& tweens = engine::TweenRunner::Of(w.world());
    engine::GameObject* diver = nullptr;
    AquariumManager* manager = nullptr;
    CameraController* camera = nullptr;
    FishModel* modelTpl = nullptr;
};

} // namespace marine_test
