// Visitors' own logic (state machine, mover, progress watch) plus the crowd step for 20, 60 and
// 200 bots walking the first map's hall, beside a bare dtCrowd of the same agents walking the
// same targets, both stepped in the same run. Goal: ours at most 1.5x the bare crowd.
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavQuery.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Screen.h"
#include "src/npc/Bot.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

/// A bot walking from target to target as a visitor walks between watch points: checks on its
/// logic tick, turns every frame.
class WalkerBot;
class WalkState : public BrivoExtension::Common::BaseState<WalkerBot> {
public:
    void HandleLogic() override;
    void FrameUpdate() override;
};

// targets is borrowed from the benchmark's routes and has to outlive the bot. next counts targets
// handed out and isn't wrapped here; its reader applies the modulo.
class WalkerBot : public Bot<WalkerBot> {
public:
    const std::vector<glm::vec3>* targets = nullptr;
    std::size_t next = 0;
    glm::quat facing{1, 0, 0, 0};
    std::size_t NextTarget() { return next++; }

protected:
    // The base sets itself up first; then the state machine is made and put straight into walking.
    void Init() override {
        Bot::Init();
        stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<WalkerBot>>(this);
        stateMachine->ChangeState<WalkState>();
    }
};

// Does nothing until the current target is reached, then sends the bot to the next one. With 64
// targets, a next of 64 wraps to index 0 and the route starts again.
void WalkState::HandleLogic() {
    if (!owner->IsReachedTarget()) return;
    const auto& t = *owner->targets;
    owner->SetDestination(t[owner->NextTarget() % t.size()]);
}

// Turns the bot only while its mover stands still, so that it doesn't work against the mover's own
// steering.
void WalkState::FrameUpdate() {
    BotMover* m = owner->GetMover();
    if (m && !m->IsMoving()) owner->Rotate(owner->facing);
}

// The store is declared before the scope that installs it, and so outlives it; the world is
// destroyed ahead of both.
struct MapNav {
    MemoryPreferenceStore prefs;
    std::unique_ptr<ScopedPreferenceStore> installed;
    std::unique_ptr<World> world;
    std::vector<glm::vec3> points;

    // Preferences, content roots and types are put in place before the scene is loaded. False
    // means that the map didn't load or that no nav mesh exists after the half second of steps.
    bool Build() {
        installed = std::make_unique<ScopedPreferenceStore>(prefs);
        AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        AnimatorController::SetContentRoot(AQUARIUM_CONTENT_DIR);
        game::RegisterAllTypes();
        world = std::make_unique<World>();
        Screen::SetSize({1280, 720});
        InstallSceneLoader();
        std::string error;
        if (!world->Scenes().LoadScene("Map 0", &error)) return false;
        for (int i = 0; i < 30; ++i)
            world->Step(kDt);
        NavMeshWorld* nav = world->GetSystem<NavMeshWorld>();
        if (!nav || !nav->HasMesh()) return false;
        // Points over the hall floor, where visitors walk.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-17.0f, 3.0f), z(-4.5f, 4.0f);
        while (points.size() < 2048) {
            NavMeshHit hit;
            if (nav->SamplePosition({x(rng), 0.0f, z(rng)}, 0.5f, NavArea::WalkableMask, hit))
                points.push_back(hit.position);
        }
        return true;
    }
};

MapNav& TheMap() {
    static MapNav m;
    static bool ok = m.Build();
    if (!ok) std::abort();
    return m;
}

// Builds the same crowd twice, steps both in each iteration and times them apart. Setup and
// teardown stay outside the loop.
void BM_VisitorsOnTheMap(benchmark::State& state) {
    MapNav& m = TheMap();
    World& world = *m.world;
    NavMeshWorld& nav = *world.GetSystem<NavMeshWorld>();
    const int count = static_cast<int>(state.range(0));
    // Each bot and its bare twin walk the same list of targets from the same start.
    std::vector<std::vector<glm::vec3>> routes(static_cast<std::size_t>(count));
    // Bot 2 at step 3 takes point 2 * 131 + 3 * 17 = 313. Steps reach at most 63 * 17 = 1071, less
    // than 2048, so no index repeats within a route.
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 64; ++k)
            routes[i].push_back(m.points[(static_cast<std::size_t>(i) * 131 + k * 17) % m.points.size()]);

    std::vector<WalkerBot*> bots;
    std::vector<BotMover*> movers;
    GameObject* holder = world.CreateObject("Bench Visitors");
    for (int i = 0; i < count; ++i) {
        GameObject* g = world.CreateObject("Walker", holder);
        // Kept inactive while it is put together, so the agent's settings and the targets are in
        // place when SetActive(true) starts it.
        g->SetActive(false);
        g->transform().SetPosition(routes[i][0]);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->SetRadius(0.35f);
        a->SetHeight(1.8f);
        a->SetAcceleration(12.0f);
        a->SetAngularSpeed(540.0f);
        a->SetStoppingDistance(0.3f);
        a->SetSpeed(3.5f);
        a->SetAreaMask(NavArea::WalkableMask);
        movers.push_back(g->AddComponent<BotMover>());
        auto* b = g->AddComponent<WalkerBot>();
        b->targets = &routes[i];
        // Index 0 is where the bot stands, so walking begins with 1, as bareNext does for the
        // twin.
        b->next = 1;
        b->SetIsAvailable(true);
        g->SetActive(true);
        bots.push_back(b);
    }

    dtCrowd* bare = dtAllocCrowd();
    // Same mesh and agent limit as the engine's crowd, and the four avoidance settings are copied
    // from it, so both solve the same problem.
    bare->init(nav.MaxAgents(), 0.9f, nav.Data()->Mesh());
    for (int i = 0; i < 4; ++i)
        bare->setObstacleAvoidanceParams(i, nav.Crowd()->getObstacleAvoidanceParams(i));
    std::vector<int> bareIndex;
    std::vector<std::size_t> bareNext(static_cast<std::size_t>(count), 1);
    // Finds the polygon nearest to the twin's current target and asks for a path there. It looks
    // up bareIndex[i], so the agent must have been added first.
    auto request = [&](int i) {
        const glm::vec3 target = routes[i][bareNext[i] % routes[i].size()];
        glm::vec3 nearest;
        dtPolyRef ref = nav.Query()->NearestPoly(target, {2, 4, 2}, NavArea::AllAreas, nearest);
        bare->requestMoveTarget(bareIndex[i], ref, &nearest.x);
    };
    for (int i = 0; i < count; ++i) {
        dtCrowdAgentParams p = nav.Crowd()->getAgent(0)->params; // the same settings as our agents
        // The copied parameters carry our agent's user pointer, which means nothing to the bare
        // crowd.
        p.userData = nullptr;
        bareIndex.push_back(bare->addAgent(&routes[i][0].x, &p));
        request(i);
    }

    double ours = 0.0, theirs = 0.0;
    long frames = 0;
    int logicFrame = 0;
    for (auto _ : state) {
        // The world isn't stepped as a whole, so its clock is moved by hand. Only movers, bots and
        // agents run between t0 and t1, which keeps the map's other systems out of the figure.
        world.Clock().deltaTime = kDt;
        world.Clock().time += kDt;
        auto t0 = Clock::now();
        for (BotMover* mv : movers)
            mv->Update();
        for (WalkerBot* b : bots)
            b->Update();
        nav.UpdateAgents(kDt);
        auto t1 = Clock::now();
        // The bare twin re-targets on the same tenth-frame beat and reach test.
        if (++logicFrame >= 10) {
            logicFrame = 0;
            for (int i = 0; i < count; ++i) {
                const dtCrowdAgent* ag = bare->getAgent(bareIndex[i]);
                const glm::vec3 target = routes[i][bareNext[i] % routes[i].size()];
                const glm::vec3 d = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]) - target;
                // Squared distance, so 1.09 stands for about 1.04 units. A failed target counts as
                // done too; otherwise the twin would stand still for the rest of the run.
                if (glm::dot(d, d) < 1.09f || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                    ++bareNext[i];
                    request(i);
                }
            }
        }
        bare->update(kDt, nullptr);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    // Seconds over frames, shown in microseconds: 0.5 s for 1000 frames gives 500.
    state.counters["us_per_frame"] = ours / frames * 1e6;
    state.counters["bare_us_per_frame"] = theirs / frames * 1e6;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
    // next began at 1, so that one is taken off for each bot.
    std::size_t targetsReached = 0;
    for (WalkerBot* b : bots)
        targetsReached += b->next - 1;
    state.counters["targets_reached"] = double(targetsReached);
    dtFreeCrowd(bare);
    // The walkers sit under holder. They are removed while routes still exists, and the next arg
    // starts without them.
    world.DestroyImmediate(holder);
}
BENCHMARK(BM_VisitorsOnTheMap)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
