#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Event.h"
#include "engine/nav/NavGeometrySource.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavQuery.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

/// The navigation of one world: the baked mesh, its queries, one crowd for every agent and
/// the carving obstacles. Agents move at Stage::Agents: obstacles are carved first, then the
/// crowd steps with the frame's game time and agents write their poses back.
class NavMeshWorld : public WorldSystem {
public:
    explicit NavMeshWorld(World& world, int maxAgents = 512);
    ~NavMeshWorld() override;

    /// The world's navigation, created on first use.
    static NavMeshWorld& Of(World& world);

    /// Replaces the mesh (null clears it); agents and obstacles move onto the new one.
    void SetMesh(std::unique_ptr<NavMeshData> data);
    /// Bakes `geometry` and uses the result; false (mesh unchanged) when nothing was built.
    bool Bake(const NavGeometry& geometry, const NavMeshSettings& settings);
    bool HasMesh() const { return data_ != nullptr; }
    const NavMeshData* Data() const { return data_.get(); }
    /// Raised after the mesh was replaced or cleared.
    Event<> MeshChanged;

    /// Sources a NavMeshSurface gathers from when it bakes; the scene's colliders come first.
    NavGeometrySource& AddGeometrySource(std::unique_ptr<NavGeometrySource> source);
    void GatherGeometry(const NavGatherSettings& settings, NavGeometry& out);

    bool SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const;
    /// True when a mesh edge stops the ray; `hit.position` is where it stopped (or `to` projected).
    bool Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const;
    /// Null without a mesh.
    const NavQuery* Query() const { return query_.get(); }

    /// Box searched around an agent to put it on the mesh (enable, warp).
    glm::vec3 PlacementExtents() const { return placementExtents_; }
    void SetPlacementExtents(const glm::vec3& halfExtents) { placementExtents_ = halfExtents; }
    /// Box searched around a destination for the nearest reachable point.
    glm::vec3 DestinationExtents() const { return destinationExtents_; }
    void SetDestinationExtents(const glm::vec3& halfExtents) { destinationExtents_ = halfExtents; }

    /// Carves pending obstacle changes now (also done each frame before agents move).
    void FlushObstacles();
    /// One crowd step: what the Agents hook runs with the frame's delta time.
    void UpdateAgents(float dt);

    dtCrowd* Crowd() const { return crowd_; }
    int MaxAgents() const { return maxAgents_; }
    const std::vector<Ref<NavMeshAgent>>& Agents() const { return agents_; }
    const std::vector<Ref<NavMeshObstacle>>& Obstacles() const { return obstacles_; }

    // Called by the components.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    /// Frees a carved obstacle at the next flush.
    void ReleaseObstacle(unsigned int ref);
    /// Crowd filter slot for an area mask (shared by agents with equal masks).
    int FilterIndex(int areaMask);

private:
    void SetupCrowd();
    void CarveObstacles();

    World& world_;
    int maxAgents_;
    std::unique_ptr<NavMeshData> data_;
    std::unique_ptr<NavQuery> query_;
    dtCrowd* crowd_ = nullptr;
    std::vector<int> filterMasks_;
    std::vector<std::unique_ptr<NavGeometrySource>> sources_;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<Ref<NavMeshObstacle>> obstacles_;
    std::vector<unsigned int> released_;
    glm::vec3 placementExtents_{2.0f, 4.0f, 2.0f};
    glm::vec3 destinationExtents_{10.0f, 10.0f, 10.0f};
    Subscription hook_;
};

} // namespace engine
