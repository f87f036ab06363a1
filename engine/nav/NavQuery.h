#pragma once

#include "engine/nav/NavMeshHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// Point, path and ray queries on one Detour mesh, filtered by area mask.
class NavQuery {
public:
    explicit NavQuery(const dtNavMesh& mesh, int maxNodes = 2048);
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    /// Nearest mesh point within `maxDistance` (a sphere) of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    /// Corners from the mesh point nearest `from` toward the one nearest `to`; false when Invalid.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const;
    /// Walks the mesh surface from `from` toward `to`; true (and the hit point) when an edge stops it.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const;
    /// Polygon nearest `point` inside the box of `halfExtents`; 0 when none.
    std::uint32_t NearestPoly(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask,
                              glm::vec3& nearest) const;
    /// Area id of a polygon, or -1 for an invalid one.
    int AreaOf(std::uint32_t poly) const;

    static void SetupFilter(dtQueryFilter& filter, int areaMask);

    dtNavMeshQuery& Raw() const { return *query_; }

private:
    const dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    mutable std::vector<std::uint32_t> polys_;
    mutable std::vector<float> straight_;
};

} // namespace engine
