// Crowd step of wandering agents in a hall with pillars and carved obstacles, against a bare
// dtCrowd on the same mesh with the same agents, both stepped in the same run.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Times one crowd step of the engine against one step of a plain Detour crowd, back to back in
// each iteration. Setup bakes the hall, carves obstacles and samples walkable points, then adds
// every agent to both crowds at the same start. The bare crowd borrows its mesh, avoidance
// settings and agent settings from the engine's side, so it can only be filled after that side
// exists. Only the engine's step is reported as iteration time; the bare step and the ratio appear
// as counters.
constexpr float kDt = 1.0f / 60.0f;

NavGeometry Hall() {
    NavGeometry g;
    g.AddQuad({-30, -30}, {30, 30}, 0.0f, NavArea::Walkable);
    // Pillar centres run from -15 to 25 on both axes, 10 apart: x = -2 gives -15 and x = 2 gives
    // 25.
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            g.AddBox({x * 10.0f + 5.0f, 1.0f, z * 10.0f + 5.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0),
                     NavArea::NotWalkable);
    return g;
}

// Entry i of index and target belongs to the same agent: its slot in the crowd, and the point it
// was last sent to.
struct Bare {
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<int> index;
    std::vector<glm::vec3> target;
    ~Bare() { dtFreeCrowd(crowd); }
};

void BM_CrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    world.Scenes().CreateEmptyScene("Bench");
    NavMeshWorld& nav = NavMeshWorld::Of(world);
    NavMeshSettings settings;
    if (!nav.Bake(Hall(), settings)) {
        state.SkipWithError("bake failed");
        return;
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* g = world.CreateObject("Obstacle");
        g->transform().SetPosition({-20.0f + i * 8.0f, 1.0f, 0.0f});
        g->AddComponent<NavMeshObstacle>()->size = {2.0f, 2.0f, 3.0f};
    }
    // Must come before sampling, so that the points are picked with the obstacles already applied.
    nav.FlushObstacles();

    std::mt19937 rng(42);
    // Stays 2 units inside the floor's edge at 30.
    std::uniform_real_distribution<float> coord(-28.0f, 28.0f);
    std::vector<glm::vec3> points;
    while (points.size() < 1024) {
        NavMeshHit hit;
        if (nav.SamplePosition({coord(rng), 0.0f, coord(rng)}, 1.0f, NavArea::AllAreas, hit))
            points.push_back(hit.position);
    }
    std::size_t next = 0;
    // Wraps round after 1024 points. Setup takes three per agent: agent 0 starts at point 0, its
    // engine copy heads for point 1 and its bare copy for point 2.
    auto nextPoint = [&] { return points[next++ % points.size()]; };

    std::vector<NavMeshAgent*> agents;
    // Declared after world, so it is destroyed before the mesh it points to.
    Bare bare;
    // An agentRadius up to 0.5 gives 1.0 here; 0.8 gives 1.6. init also fills the avoidance slots
    // with defaults, so the copying below has to follow it.
    bare.crowd->init(nav.MaxAgents(), std::max(1.0f, settings.agentRadius * 2.0f), nav.Data()->Mesh());
    for (int i = 0; i < 4; ++i)
        bare.crowd->setObstacleAvoidanceParams(i, nav.Crowd()->getObstacleAvoidanceParams(i));
    for (int i = 0; i < count; ++i) {
        glm::vec3 start = nextPoint();
        GameObject* g = world.CreateObject("Agent");
        g->transform().SetPosition(start);
        agents.push_back(g->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(nextPoint());
        // Slot 0 stands for all agents, as they are created alike; the engine's agent has to be
        // added first for it to be filled.
        const dtCrowdAgent* engineAgent = nav.Crowd()->getAgent(0);
        dtCrowdAgentParams p = engineAgent->params; // the same settings as our agents use
        p.userData = nullptr;
        bare.index.push_back(bare.crowd->addAgent(&start.x, &p));
        bare.target.push_back(nextPoint());
        glm::vec3 nearest;
        // Detour wants a polygon along with the target position, hence the lookup.
        dtPolyRef ref = nav.Query()->NearestPoly(bare.target.back(), {2, 4, 2}, NavArea::AllAreas, nearest);
        bare.crowd->requestMoveTarget(bare.index.back(), ref, &nearest.x);
    }

    double engineSeconds = 0.0, bareSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        // New targets for both crowds are chosen before the clock is read, so their cost is in
        // neither figure.
        for (NavMeshAgent* a : agents)
            if (!a->PathPending() && a->RemainingDistance() < 0.5f) a->SetDestination(nextPoint());
        for (int i = 0; i < count; ++i) {
            const dtCrowdAgent* ag = bare.crowd->getAgent(bare.index[i]);
            glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
            // A failed target is replaced too, or that agent would stay idle and make the bare
            // step cheaper.
            if (glm::distance(pos, bare.target[i]) < 0.5f || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                bare.target[i] = nextPoint();
                glm::vec3 nearest;
                dtPolyRef ref = nav.Query()->NearestPoly(bare.target[i], {2, 4, 2}, NavArea::AllAreas, nearest);
                bare.crowd->requestMoveTarget(bare.index[i], ref, &nearest.x);
            }
        }

        auto t0 = Clock::now();
        nav.UpdateAgents(kDt);
        auto t1 = Clock::now();
        bare.crowd->update(kDt, nullptr);
        auto t2 = Clock::now();

        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
        // Manual time: this value alone decides how many iterations fill the two seconds.
        state.SetIterationTime(e);
    }
    state.counters["us_per_frame"] = engineSeconds / frames * 1e6;
    state.counters["bare_us_per_frame"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0.0;
}

} // namespace

BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
