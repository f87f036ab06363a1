/*
 * Ties one world's mesh, queries, crowd and obstacles together and steps them from a hook at the
 * Agents stage. A frame first flushes obstacle changes into the mesh, then lets agents prepare,
 * steps the crowd and lets agents read the result. Replacing the mesh rebuilds the query and the
 * crowd, carves the obstacles again and reattaches the agents, in that order. Components are held
 * as Refs that may go dead, so the lists are purged before use or checked entry by entry.
 */
#include "engine/nav/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/ColliderGeometrySource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"

#include <DetourCrowd.h>
#include <DetourTileCache.h>

#include <algorithm>

namespace engine {
namespace {

// Bounded so a flood of obstacle changes cannot stall one frame forever; the rest carve next frame.
constexpr int kMaxTileRebuildsPerFrame = 256;

// Drops dead references along with the item; calling it before adding keeps a component that
// registers twice from being listed twice.
template <class T> void EraseRef(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
}

} // namespace

NavMeshWorld::NavMeshWorld(World& world, int maxAgents) : world_(world), maxAgents_(maxAgents) {
    sources_.push_back(std::make_unique<ColliderGeometrySource>());
    hook_ = world.AddHook(Stage::Agents, 0, [this] { UpdateAgents(world_.Clock().deltaTime); });
}

NavMeshWorld::~NavMeshWorld() {
    // This body runs before the members are destroyed, so the crowd goes while its mesh still
    // exists.
    dtFreeCrowd(crowd_);
}

NavMeshWorld& NavMeshWorld::Of(World& world) {
    if (auto* nav = world.GetSystem<NavMeshWorld>()) return *nav;
    return world.AddSystem<NavMeshWorld>(world);
}

bool NavMeshWorld::Bake(const NavGeometry& geometry, const NavMeshSettings& settings) {
    // Built before anything is replaced, so a failed bake leaves the old mesh and crowd running.
    auto data = NavMeshBuilder::Build(geometry, settings);
    if (!data) return false;
    SetMesh(std::move(data));
    return true;
}

void NavMeshWorld::SetMesh(std::unique_ptr<NavMeshData> data) {
    for (auto& a : agents_)
        if (a) a->MeshReplaced();
    // Zeroed without ReleaseObstacle: the refs belong to the old cache and mean nothing in the new
    // one. A zero ref also makes the flush below carve the box afresh.
    for (auto& o : obstacles_)
        if (o) o->carvedRef_ = 0;
    released_.clear();
    // The crowd and the query point into the old mesh, so both go before data_ is replaced.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    query_.reset();
    data_ = std::move(data);
    if (data_) {
        query_ = std::make_unique<NavQuery>(*data_->Mesh());
        SetupCrowd();
        // Carving comes before attaching, so agents are placed on ground that is left after the
        // cuts.
        FlushObstacles();
        for (auto& a : agents_)
            if (a) a->TryAttach(*this);
    }
    MeshChanged();
}

void NavMeshWorld::SetupCrowd() {
    crowd_ = dtAllocCrowd();
    // An agent radius of 0.5 gives 1.0 and 0.8 gives 1.6; smaller radii stay at 1.0.
    float maxRadius = std::max(1.0f, data_->Settings().agentRadius * 2.0f);
    if (!crowd_->init(maxAgents_, maxRadius, data_->Mesh())) {
        Log::Error("nav: could not set up the crowd");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Avoidance qualities Low, Medium, Good, High: more velocity samples cost more time.
    struct Quality {
        unsigned char divs, rings, depth;
    };
    static constexpr Quality kQualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Slot 0 serves as the template even after the first pass rewrites it, because each pass
        // sets the same four fields and leaves the rest alone.
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = kQualities[i].divs;
        p.adaptiveRings = kQualities[i].rings;
        p.adaptiveDepth = kQualities[i].depth;
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    filterMasks_.clear();
    // Takes slot 0 for all areas, which is what FilterIndex falls back to when the slots run out.
    FilterIndex(NavArea::AllAreas);
}

// Slots are kept until SetupCrowd clears the list, so an index holds only for the current crowd.
int NavMeshWorld::FilterIndex(int areaMask) {
    for (std::size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return static_cast<int>(i);
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warningf("nav: too many different area masks; {:#x} walks everywhere", areaMask);
        return 0;
    }
    filterMasks_.push_back(areaMask);
    int index = static_cast<int>(filterMasks_.size() - 1);
    if (crowd_) NavQuery::SetupFilter(*crowd_->getEditableFilter(index), areaMask);
    return index;
}

NavGeometrySource& NavMeshWorld::AddGeometrySource(std::unique_ptr<NavGeometrySource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

void NavMeshWorld::GatherGeometry(const NavGatherSettings& settings, NavGeometry& out) {
    for (auto& s : sources_)
        s->Gather(world_, settings, out);
}

bool NavMeshWorld::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    if (!query_) {
        hit = NavMeshHit{};
        hit.position = point;
        return false;
    }
    return query_->SamplePosition(point, maxDistance, areaMask, hit);
}

bool NavMeshWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const {
    path.Clear();
    return query_ && query_->CalculatePath(from, to, areaMask, path);
}

bool NavMeshWorld::Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const {
    if (!query_) {
        hit = NavMeshHit{};
        hit.position = from;
        return false;
    }
    return query_->Raycast(from, to, areaMask, hit);
}

void NavMeshWorld::Register(NavMeshAgent& agent) {
    EraseRef(agents_, agent);
    agents_.emplace_back(&agent);
}
void NavMeshWorld::Unregister(NavMeshAgent& agent) {
    EraseRef(agents_, agent);
}
void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
    EraseRef(obstacles_, obstacle);
    obstacles_.emplace_back(&obstacle);
}
void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
    EraseRef(obstacles_, obstacle);
}
void NavMeshWorld::ReleaseObstacle(unsigned int ref) {
    if (data_) released_.push_back(ref);
}

void NavMeshWorld::CarveObstacles() {
    dtTileCache& cache = *data_->TileCache();
    // The cache queues a limited number of requests: drain it into the mesh whenever it is full.
    auto drain = [&] {
        bool upToDate = false;
        // One update rebuilds at most one tile, so the limit bounds the tiles of a single drain.
        for (int i = 0; i < kMaxTileRebuildsPerFrame && !upToDate; ++i)
            cache.update(0.0f, data_->Mesh(), &upToDate);
    };
    for (auto& o : obstacles_) {
        if (!o) continue;
        // An obstacle that fails twice keeps a zero ref, so the next flush tries it again.
        if (!o->Sync(*this)) {
            drain();
            if (!o->Sync(*this)) Log::Warningf("nav: no room to carve obstacle '{}'", o->gameObject().Path());
        }
    }
    // After the syncs: a moved obstacle releases its old box there.
    for (std::size_t i = 0; i < released_.size(); ++i) {
        dtStatus st = cache.removeObstacle(released_[i]);
        // The request was not queued; without the retry the hole would stay, as the list is
        // cleared below.
        if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
            drain();
            cache.removeObstacle(released_[i]);
        }
    }
    released_.clear();
    drain();
}

void NavMeshWorld::FlushObstacles() {
    if (!data_) return;
    std::erase_if(obstacles_, [](const Ref<NavMeshObstacle>& r) { return !r; });
    CarveObstacles();
}

void NavMeshWorld::UpdateAgents(float dt) {
    FlushObstacles();
    if (!crowd_) return;
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    // Index loops: attaching can raise callbacks that register more agents.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (auto* a = agents_[i].Get()) a->BeforeCrowd(*this);
    // With a zero dt the crowd stands still, but the agents' steps around it still run.
    if (dt > 0.0f) crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (auto* a = agents_[i].Get()) a->AfterCrowd(*this, dt);
}

} // namespace engine
