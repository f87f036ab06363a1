// One fixed physics step with 100 moving capsules, 50 triggers and 5,000 static boxes, against a
// bare Bullet world holding the same objects and doing the least that finds the same trigger pairs.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Measures a physics step of the engine and of a plain Bullet collision world, first separately
// and then alternately for a ratio. Both scenes take their layout from the same position
// functions: a floor of static boxes, a grid of triggers and capsules circling near them. Each
// constructor runs a first step, which keeps the cost of taking in all the objects out of the
// timed loops. The pair counters let a reader check that the two sides find similar work.
constexpr int kStatics = 5000;
constexpr int kGrid = 71; // 71 x 71 > 5000
constexpr int kMovers = 100;
constexpr int kTriggers = 50;
constexpr float kSpacing = 2.0f;

// Row by row: i = 72 lands at x = 2, z = 2. Boxes 1.0 high centred at -0.5 have their tops at y =
// 0.
glm::vec3 StaticPos(int i) {
    return {(i % kGrid) * kSpacing, -0.5f, (i / kGrid) * kSpacing};
}
// Ten to a row, 12 apart: i = 13 gives (41, 1, 17). With radius 2 a trigger reaches down to y =
// -1, so it overlaps floor boxes as well as movers.
glm::vec3 TriggerPos(int i) {
    return {5.0f + (i % 10) * 12.0f, 1.0f, 5.0f + (i / 10) * 12.0f};
}
// Circles of radius 3 around a home point, with i as phase so that movers are spread out. Homes
// lie 2 units short of the trigger centres on both axes, about 2.8 away, so the circle passes
// almost through the centre. Movers 50 to 99 stay at z = 60 or more, beyond the last trigger row,
// which ends at 55.
glm::vec3 MoverPos(int i, float t) {
    float x = 3.0f + (i % 10) * 12.0f, z = 3.0f + (i / 10) * 12.0f;
    return {x + 3.0f * std::sin(t + i), 1.0f, z + 3.0f * std::cos(t + i)};
}

class EngineScene {
public:
    EngineScene() {
        physics = &PhysicsWorld::Of(world);
        for (int i = 0; i < kStatics; ++i) {
            GameObject* g = world.CreateObject("Static");
            g->transform().SetPosition(StaticPos(i));
            g->AddComponent<BoxCollider>()->size = {1.8f, 1.0f, 1.8f};
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* g = world.CreateObject("Trigger");
            g->transform().SetPosition(TriggerPos(i));
            auto* s = g->AddComponent<SphereCollider>();
            s->radius = 2.0f;
            s->isTrigger = true;
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* g = world.CreateObject("Mover");
            g->transform().SetPosition(MoverPos(i, 0));
            g->AddComponent<CapsuleCollider>();
            movers.push_back(g);
        }
        physics->Step();
    }
    // Moving the transforms is part of the timed step, as it is in BareScene.
    void Step() {
        t += 1.0f / 60.0f;
        for (int i = 0; i < kMovers; ++i)
            movers[i]->transform().SetPosition(MoverPos(i, t));
        physics->Step();
    }

    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<GameObject*> movers;
    float t = 0.0f;
};

// The Bullet counterpart of EngineScene. It owns shapes and objects itself, since btCollisionWorld
// keeps only raw pointers to them.
class BareScene {
public:
    BareScene() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        // Bullet then refreshes bounds for active objects only, which spares the 5000 sleeping
        // statics on every step.
        world.setForceUpdateAllAabbs(false);
        // Bullet takes half extents: this is the 1.8 x 1.0 x 1.8 box of EngineScene.
        box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.5f, 0.9f));
        sphere = std::make_unique<btSphereShape>(2.0f);
        // The height excludes the caps, so the capsule is 1.0 + 2 * 0.5 = 2 tall.
        capsule = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
        // Groups: statics 1, movers 2, triggers 4; only pairs with a trigger are wanted.
        for (int i = 0; i < kStatics; ++i)
            Add(*box, StaticPos(i), 1, 4, ISLAND_SLEEPING);
        // Kept active because the dispatcher skips a pair when both objects are inactive, and the
        // statics sleep.
        for (int i = 0; i < kTriggers; ++i)
            Add(*sphere, TriggerPos(i), 4, 1 | 2 | 4, DISABLE_DEACTIVATION);
        for (int i = 0; i < kMovers; ++i)
            movers.push_back(Add(*capsule, MoverPos(i, 0), 2, 4, DISABLE_DEACTIVATION));
        Step();
    }
    // Objects are destroyed before world, being declared after it, and its destructor still visits
    // whatever it holds; so they are taken out first.
    ~BareScene() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    // A pair passes only if each group is in the other's mask: static 1 against trigger mask 7 and
    // trigger 4 against static mask 4 match, while static 1 against mover mask 4 does not. The
    // returned pointer stays valid as the vector grows, because the object itself is on the heap.
    btCollisionObject* Add(btCollisionShape& shape, const glm::vec3& p, int group, int mask, int state) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setActivationState(state);
        world.addCollisionObject(o.get(), group, mask);
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    void Step() {
        t += 1.0f / 60.0f;
        for (int i = 0; i < kMovers; ++i) {
            glm::vec3 p = MoverPos(i, t);
            movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Gives the broadphase the new bounds after the move.
            world.updateSingleAabb(movers[i]);
        }
        world.performDiscreteCollisionDetection();
        overlapping = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can exist for shapes that are merely close, so only a negative distance
            // counts as overlap. The break counts a pair once, even with four such contacts.
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < 0.0f) {
                    ++overlapping;
                    break;
                }
        }
    }

    // world is built from the addresses of the three members above it, so they must stay declared
    // before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::unique_ptr<btCollisionShape> box, sphere, capsule;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;
    int overlapping = 0;
    float t = 0.0f;
};

void BM_PhysicsWorldStep(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state)
        scene.Step();
    // Pairs of the last step only, not a sum over the run.
    state.counters["pairs"] = double(scene.physics->TriggerPairCount());
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state)
        scene.Step();
    state.counters["pairs"] = double(scene.overlapping);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Both worlds stepped alternately in the same run; the ratio is engine time over bare time.
void BM_StepRatio(benchmark::State& state) {
    EngineScene engineScene;
    BareScene bare;
    using Clock = std::chrono::steady_clock;
    // The benchmark's own time covers both steps together, so the split is kept by hand. 300 us
    // against 200 us gives a ratio of 1.5.
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        engineScene.Step();
        auto b = Clock::now();
        bare.Step();
        auto c = Clock::now();
        engineSeconds += std::chrono::duration<double>(b - a).count();
        bareSeconds += std::chrono::duration<double>(c - b).count();
    }
    double n = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
