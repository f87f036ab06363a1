// The first map at its fullest, loaded from a save: every locked feature open, every tank at its
// capacity, every money stack at its grid's size, then played on the fixed step until visitors,
// buyers and workers stop growing. Measured: the simulation headless beside a bare Bullet world
// and a bare dtCrowd holding the same colliders and agents doing the same step, and the frame
// drawn at 1280x720 with its draw calls and object counts.
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/marine/Fish.h"
#include "src/npc/BuyerBot.h"
#include "src/npc/CustomerManager.h"
#include "src/npc/VisitorBot.h"
#include "src/npc/WorkerBot.h"
#include "src/player/PlayerCheats.h"
#include "src/services/GameServices.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
// Used for the world's fixed step, for every call of Step and for the bare crowd, so all of them
// advance by the same time.
constexpr float kDt = 1.0f / 60.0f;

// Gathers components from the active and the persistent scene. The pointers are not owned and may
// dangle after a step that destroys objects, so callers ask again instead of keeping the list.
template <class T> std::vector<T*> AllOf(World& world) {
    std::vector<T*> found;
    for (Scene* scene : {&world.Scenes().ActiveScene(), &world.Scenes().PersistentScene()})
        for (const auto& root : scene->Roots())
            for (T* c : root->GetComponentsInChildren<T>(false))
                found.push_back(c);
    return found;
}

// Counts the object itself and all its descendants; an object without children gives 1.
int CountObjects(const GameObject& g) {
    int n = 1;
    for (const auto& c : g.Children())
        n += CountObjects(*c);
    return n;
}

/// A bare collision world holding a copy of every object of ours (same shapes and poses), with
/// the least filter that finds the same pairs (one side a trigger, two objects, layers that
/// meet); each step copies the poses that changed and runs Bullet's detection over it.
class BareBullet {
public:
    BareBullet(btCollisionWorld& ours, const LayerMatrix& layers)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), filter_(kinds_, layers) {
        world_.setForceUpdateAllAabbs(false);
        // Set before any object is added, because Bullet looks for overlapping pairs as soon as an
        // object enters the world.
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        const btCollisionObjectArray& all = ours.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            const auto* c = static_cast<const Collider*>(o->getUserPointer());
            // Objects without a user pointer have no Collider to describe them and are not copied.
            if (!c) continue;
            kinds_.push_back({c->IsTrigger(), c->gameObject().Layer(), &c->gameObject()});
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            // The index of the entry just pushed to kinds_: 0 for the first copy. The filter looks
            // the copy up by it, so both must be in place before addCollisionObject.
            copy->setUserIndex(int(kinds_.size()) - 1);
            world_.addCollisionObject(copy.get());
            pairs_.push_back({o, copy.get()});
            objects_.push_back(std::move(copy));
        }
    }
    // The members that own the copies are destroyed before world_, so the copies have to leave the
    // world here, while both still exist.
    ~BareBullet() {
        for (auto& o : objects_)
            world_.removeCollisionObject(o.get());
    }
    /// Drops the copies of objects ours no longer has (money picked up, a bot gone): they share
    /// its shapes, which died with them. Run outside the timed step.
    void Prune(const btCollisionWorld& ours) {
        live_.clear();
        const btCollisionObjectArray& all = ours.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            live_.insert(all[i]);
        for (std::size_t i = 0; i < pairs_.size();) {
            auto [from, to] = pairs_[i];
            // The lookup comes first because from may already be freed and must not be read
            // otherwise. The shape test also drops a pair whose address now belongs to a new
            // object, or whose collider has changed its shape.
            if (live_.count(from) && from->getCollisionShape() == to->getCollisionShape()) {
                ++i;
                continue;
            }
            world_.removeCollisionObject(to);
            // The last pair fills the gap and i stays put, so that pair is checked next: with A
            // gone, A B C becomes C B and index 0 is looked at again.
            pairs_[i] = pairs_.back();
            pairs_.pop_back();
        }
    }
    // Reads the poses of our objects through the stored pointers, so Prune must have run since the
    // last step that could destroy one.
    void Step() {
        for (auto& [from, to] : pairs_)
            if (!(from->getWorldTransform() == to->getWorldTransform())) {
                to->setWorldTransform(from->getWorldTransform());
                world_.updateSingleAabb(to);
            }
        world_.performDiscreteCollisionDetection();
    }
    // Counts the copies made by the constructor; Prune takes copies out of the world but not out
    // of objects_.
    int Objects() const { return int(objects_.size()); }

private:
    struct Kind {
        bool trigger;
        int layer;
        // Only compared as an address, never read through.
        const void* owner;
    };
    struct Filter : btOverlapFilterCallback {
        Filter(const std::vector<Kind>& k, const LayerMatrix& l) : kinds(k), layers(l) {}
        // A coin's trigger and a player on layers that meet make a pair. Two solid colliders do
        // not, nor do two colliders of the same object.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Kind& a = kinds[std::size_t(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex())];
            const Kind& b = kinds[std::size_t(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex())];
            return (a.trigger || b.trigger) && a.owner != b.owner && layers.Collides(a.layer, b.layer);
        }
        // Refers to the vector and not to its elements, so entries pushed later are seen even
        // after it has grown.
        const std::vector<Kind>& kinds;
        const LayerMatrix& layers;
    };
    // A member, so its storage is reused from one Prune to the next.
    std::unordered_set<const btCollisionObject*> live_;
    // The order of these members matters: each is built from ones above it, and the filter needs
    // kinds_ to exist before it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<Kind> kinds_;
    Filter filter_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> pairs_;
};

/// A bare crowd with a twin of every active agent of ours (same settings, place and target);
/// each step passes on the targets ours were given and updates the crowd.
class BareCrowd {
public:
    // Needs a nav world whose crowd exists. The largest agent radius allowed is twice the mesh's
    // radius but at least 1: 0.3 gives 1.0, and 0.8 gives 1.6.
    explicit BareCrowd(NavMeshWorld& nav) : ours_(*nav.Crowd()), crowd_(dtAllocCrowd()) {
        crowd_->init(nav.MaxAgents(), std::max(1.0f, nav.Data()->Settings().agentRadius * 2.0f), nav.Data()->Mesh());
        // Agents name their avoidance settings by index, so the table has to be the same for a
        // twin to steer alike.
        for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
            crowd_->setObstacleAvoidanceParams(i, ours_.getObstacleAvoidanceParams(i));
        for (int i = 0; i < ours_.getAgentCount(); ++i) {
            const dtCrowdAgent* a = ours_.getAgent(i);
            // The count covers every slot of the pool, including free ones.
            if (!a->active) continue;
            dtCrowdAgentParams p = a->params;
            p.userData = nullptr;
            const int twin = crowd_->addAgent(a->npos, &p);
            // A negative index means that the crowd took no agent, so there is no twin to follow.
            if (twin < 0) continue;
            // Starting with target 0 makes the first Follow pass on whatever target the agent
            // already has.
            twins_.push_back({i, twin, 0, {}});
            Follow(twins_.back());
        }
    }
    ~BareCrowd() { dtFreeCrowd(crowd_); }
    void Step() {
        for (Twin& t : twins_)
            Follow(t);
        crowd_->update(kDt, nullptr);
    }
    int Agents() const { return int(twins_.size()); }

private:
    struct Twin {
        // The slots can differ: if ours uses 0 and 2, the twins get 0 and 1.
        int ours, bare;
        dtPolyRef target;
        glm::vec3 at;
    };
    void Follow(Twin& t) {
        const dtCrowdAgent* a = ours_.getAgent(t.ours);
        // With no target there is nothing to pass on, and the twin keeps its last one.
        if (a->targetState == DT_CROWDAGENT_TARGET_NONE || !a->targetRef) return;
        const glm::vec3 at(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
        // An unchanged target is not requested again, since each request starts a new path search
        // that our crowd did not make.
        if (a->targetRef == t.target && at == t.at) return;
        t.target = a->targetRef;
        t.at = at;
        crowd_->requestMoveTarget(t.bare, t.target, a->targetPos);
    }

    dtCrowd& ours_;
    dtCrowd* crowd_;
    std::vector<Twin> twins_;
};

// Holds the one map that both benchmarks share, with the counts they report. Build makes a save in
// a first session, loads it in a second and plays it until it is full. The members are destroyed
// from the bottom up, so the world goes before the window, and the installed store before the
// prefs it was given.
struct FullMap {
    MemoryPreferenceStore prefs;
    std::unique_ptr<ScopedPreferenceStore> installed;
    Window window;
    std::unique_ptr<World> world;
    bool windowed = false;
    int objects = 0, fish = 0, visitors = 0, buyers = 0, workers = 0, tanksFull = 0, tanks = 0;
    int unlocked = 0, moneyPiles = 0, moneyFull = 0;
    float playedSeconds = 0.0f;
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("aq-bench-full-map-" + std::to_string(::getpid()));
    ~FullMap() { std::filesystem::remove_all(dataDir); }

    // As the game starts: its services, then the start scene, which brings up the map.
    bool LoadMap() {
        // Called twice, for the saving session and for the measured one. Each starts with a new
        // world, and what carries over is the installed preferences and the data folder.
        world = std::make_unique<World>();
        World& w = *world;
        w.Clock().fixedDeltaTime = kDt;
        Input::Of(w);
        AudioMixer::Install(w, true);
        auto layers = AssetStore::Instance().ReadJson("Physics/Layers");
        if (!layers || !PhysicsWorld::Of(w).LoadMatrix(*layers)) return false;
        API::GameServices::InstallLocal(w, dataDir, false);
        Renderer::Of(w);
        InstallSceneLoader();
        std::string error;
        if (!w.Scenes().LoadScene("Start", &error)) return false;
        // Waits up to 3,600 steps, one minute of game time, for the map to become active. If it
        // never does, the name test at the end reports failure.
        for (int i = 0; i < 60 * 60 && w.Scenes().ActiveScene().Name() != "Map 0"; ++i)
            w.Step(kDt);
        for (int i = 0; i < 60; ++i)
            w.Step(kDt);
        return w.Scenes().ActiveScene().Name() == "Map 0";
    }

    // The save: a first session opens everything and fills what holds things; only the store
    // is kept from it.
    bool WriteSave() {
        // Set before loading, so that the session starts with this level and money.
        prefs.SetInt("LEVEL", 40);
        prefs.SetInt("COIN", 1000000);
        if (!LoadMap()) return false;
        unlocked = PlayerCheats::UnlockAll(*world);
        // Two seconds pass between unlocking and filling, because AllOf finds only the tanks and
        // money containers that are in the scenes at that moment.
        for (int i = 0; i < 120; ++i)
            world->Step(kDt);
        for (FishTank* t : AllOf<FishTank>(*world))
            t->SetFishCount(t->Capacity());
        for (MoneyContainer* m : AllOf<MoneyContainer>(*world)) {
            m->AddMoney(100000);
            // The full count is written straight to the store, whatever count the AddMoney call
            // has led to.
            prefs.SetInt(m->ProductCountKey(), m->MaxProductCount());
        }
        // The first session ends completely before Build loads the map again from the store.
        world.reset();
        return true;
    }

    bool Build() {
        // The store, the content roots and the types all have to be in place before the first
        // scene is loaded.
        installed = std::make_unique<ScopedPreferenceStore>(prefs);
        std::filesystem::create_directories(dataDir);
        AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        AnimatorController::SetContentRoot(AQUARIUM_CONTENT_DIR);
        game::RegisterAllTypes();
        Screen::SetSize({1280, 720});
        if (!WriteSave()) return false;
        WindowSettings s;
        s.size = {1280, 720};
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        // A failure to open is remembered and not fatal: the simulation benchmark runs without a
        // window, and only the drawn one is skipped.
        windowed = window.Open(s);
        if (!LoadMap()) return false;
        // Played headless on the fixed step until the bots stop coming (or three minutes).
        int stable = 0, last = -1;
        // At most 10,800 steps, which are three minutes, or fewer once stable reaches 1,200, which
        // stands for 20 seconds without a change.
        for (int frame = 0; frame < 180 * 60 && stable < 20 * 60; ++frame) {
            world->Step(kDt);
            playedSeconds += kDt;
            if (frame % 60 != 0) continue;
            Restock();
            const int bots = int(AllOf<VisitorBot>(*world).size() + AllOf<BuyerBot>(*world).size() +
                                 AllOf<WorkerBot>(*world).size());
            // Checked once a second. The first check always differs from -1 and gives 0; each
            // equal count then adds 60, so 20 equal checks in a row end the loop.
            stable = bots == last ? stable + 60 : 0;
            last = bots;
        }
        // If the time runs out, 59 steps have passed since the last check, so the tanks are filled
        // once more before counting.
        Restock();
        Count();
        if (windowed) {
            // The renderer gets its device only now, so the long play above draws nothing.
            auto device = GlDevice::Create();
            if (device) Renderer::Of(*world).SetDevice(std::move(device));
            for (int i = 0; i < 30; ++i)
                world->Step(kDt); // shader builds and uploads
        }
        return true;
    }

    // Buyers empty the shop tank: stocked again each second, as a player at the top would.
    void Restock() {
        for (FishTank* t : AllOf<FishTank>(*world))
            if (t->FishCount() < t->Capacity()) t->SetFishCount(t->Capacity());
    }

    // Sets every count afresh, so it can be called again after each benchmark. Objects are counted
    // in the active scene only, whereas the components come from both scenes.
    void Count() {
        objects = 0;
        for (const auto& r : world->Scenes().ActiveScene().Roots())
            objects += CountObjects(*r);
        fish = int(AllOf<Fish>(*world).size());
        visitors = int(AllOf<VisitorBot>(*world).size());
        buyers = int(AllOf<BuyerBot>(*world).size());
        workers = int(AllOf<WorkerBot>(*world).size());
        moneyPiles = moneyFull = 0;
        for (MoneyContainer* c : AllOf<MoneyContainer>(*world)) {
            moneyPiles += c->ProductCount();
            moneyFull += c->ProductCount() >= c->MaxProductCount() ? 1 : 0;
        }
        tanks = tanksFull = 0;
        for (FishTank* t : AllOf<FishTank>(*world)) {
            ++tanks;
            tanksFull += t->FishCount() >= t->Capacity() ? 1 : 0;
        }
    }

    // Publishes what the last Count found, so callers run Count first to get current numbers.
    void Report(benchmark::State& state) const {
        state.counters["objects"] = objects;
        state.counters["fish"] = fish;
        state.counters["visitors"] = visitors;
        state.counters["buyers"] = buyers;
        state.counters["workers"] = workers;
        state.counters["tanks_full"] = tanksFull;
        state.counters["tanks"] = tanks;
        state.counters["unlocked"] = unlocked;
        state.counters["money_piles"] = moneyPiles;
        state.counters["money_full"] = moneyFull;
        state.counters["played_s"] = playedSeconds;
    }
};

// Built on first use and then shared, so a benchmark continues from the state the previous one
// left. A failed build ends the program, as there would be nothing to measure.
FullMap& TheMap() {
    static FullMap map;
    static bool ok = map.Build();
    if (!ok) std::abort();
    return map;
}

// Our whole simulation step beside a bare Bullet step and a bare crowd update of the same
// colliders and agents, alternately in one loop.
void BM_FullMapSimulation(benchmark::State& state) {
    FullMap& m = TheMap();
    Renderer& renderer = Renderer::Of(*m.world);
    // Without a device the steps below do not draw; a new one is created at the end for the drawn
    // benchmark.
    renderer.SetDevice(nullptr);
    NavMeshWorld* nav = m.world->GetSystem<NavMeshWorld>();
    PhysicsWorld& physics = PhysicsWorld::Of(*m.world);
    // Copied from the map as it is now, so every run of this function starts with matching
    // colliders and agents.
    BareBullet bullet(physics.Bullet(), physics.Layers());
    // Without a nav world or a crowd there is no twin, and the agents counter reads 0.
    std::unique_ptr<BareCrowd> crowd = nav && nav->Crowd() ? std::make_unique<BareCrowd>(*nav) : nullptr;
    double ours = 0.0, bareBullet = 0.0, bareCrowd = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        m.world->Step(kDt);
        // Has to sit between the two steps: ours may just have destroyed objects that the stored
        // pairs still point to.
        bullet.Prune(physics.Bullet());
        auto t1 = Clock::now();
        bullet.Step();
        auto t2 = Clock::now();
        if (crowd) crowd->Step();
        auto t3 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bareBullet += std::chrono::duration<double>(t2 - t1).count();
        bareCrowd += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = double(state.iterations());
    // Mean milliseconds per step: 0.6 s over 200 iterations gives 3.
    state.counters["sim_ms"] = ours / n * 1e3;
    state.counters["bare_bullet_ms"] = bareBullet / n * 1e3;
    state.counters["bare_crowd_ms"] = bareCrowd / n * 1e3;
    state.counters["colliders"] = bullet.Objects();
    state.counters["agents"] = crowd ? crowd->Agents() : 0;
    m.Count();
    m.Report(state);
    if (m.windowed) renderer.SetDevice(GlDevice::Create());
}
BENCHMARK(BM_FullMapSimulation)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Arg: 1 = anti-aliased (the default), 0 = without.
void BM_FullMapDrawn1280x720(benchmark::State& state) {
    FullMap& m = TheMap();
    if (!m.windowed) {
        state.SkipWithError("no window (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Renderer& renderer = Renderer::Of(*m.world);
    renderer.SetAntiAliasing(state.range(0) != 0);
    // A few untimed frames let the changed anti-aliasing setting take effect first.
    for (int i = 0; i < 5; ++i)
        m.world->Step(kDt);
    for (auto _ : state) {
        m.world->Step(kDt);
        // Waits until the GPU has finished; otherwise the time could cover little more than
        // handing over the commands.
        glFinish();
    }
    const RenderStats& st = renderer.Stats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["instances"] = st.instances;
    state.counters["samples"] = renderer.Device().Samples();
    m.Count();
    m.Report(state);
    // Puts the default back for whatever runs next on the shared map.
    renderer.SetAntiAliasing(true);
}
// CPU time is taken over the whole process, so the work of other threads counts too, while wall
// time decides how many iterations are run.
BENCHMARK(BM_FullMapDrawn1280x720)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
