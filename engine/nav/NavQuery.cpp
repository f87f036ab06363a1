/*
 * Answers point, path and ray queries by wrapping a Detour query object. Each query builds a
 * filter from the area mask and snaps its start to the nearest polygon, and gives up if there is
 * none. Paths and rays then write into two buffers shared by the whole object, so although the
 * methods are const, one NavQuery must not run two of them at once.
 */
#include "engine/nav/NavQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>

namespace engine {
namespace {
// Caps the polygons of a path or ray and the corners of a path; a corner takes three floats, hence
// 1536 in straight_.
constexpr int kMaxPathPolys = 512;

const float* F(const glm::vec3& v) {
    return &v.x;
}
float* F(glm::vec3& v) {
    return &v.x;
}

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    NavQuery::SetupFilter(f, areaMask);
    return f;
}
} // namespace

// Keeps a pointer to the mesh, which must outlive this object.
NavQuery::NavQuery(const dtNavMesh& mesh, int maxNodes) : mesh_(&mesh), query_(dtAllocNavMeshQuery()) {
    query_->init(&mesh, maxNodes);
    polys_.resize(kMaxPathPolys);
    straight_.resize(kMaxPathPolys * 3);
}

NavQuery::~NavQuery() {
    dtFreeNavMeshQuery(query_);
}

// A polygon passes when its flags share a bit with the mask. Only 16 bits fit: AllAreas (-1)
// becomes 0xffff, while SeaMask stays 2.
void NavQuery::SetupFilter(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

std::uint32_t NavQuery::NearestPoly(const glm::vec3& point, const glm::vec3& halfExtents, int areaMask,
                                    glm::vec3& nearest) const {
    dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    // Gives the caller a defined point even when no polygon is found.
    nearest = point;
    if (dtStatusFailed(query_->findNearestPoly(F(point), F(halfExtents), &filter, &ref, F(nearest)))) return 0;
    return ref;
}

int NavQuery::AreaOf(std::uint32_t poly) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(poly, &tile, &p))) return -1;
    return p->getArea();
}

bool NavQuery::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    hit.position = point;
    // Written as a negation so that NaN is turned away too.
    if (!(maxDistance > 0.0f)) return false;
    glm::vec3 nearest;
    std::uint32_t ref = NearestPoly(point, glm::vec3(maxDistance), areaMask, nearest);
    if (!ref) return false;
    float d = glm::distance(point, nearest);
    // The search covers a box, whose corners reach past the sphere: with a limit of 2, a point off
    // by 1.5 in x and z is 2.12 away and is refused.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.mask = 1 << AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavQuery::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) const {
    path.Clear();
    dtQueryFilter filter = MakeFilter(areaMask);
    const glm::vec3 extents(2.0f, 4.0f, 2.0f);
    glm::vec3 start, end;
    dtPolyRef startRef = NearestPoly(from, extents, areaMask, start);
    dtPolyRef endRef = NearestPoly(to, extents, areaMask, end);
    if (!startRef || !endRef) return false;
    int npolys = 0;
    dtStatus st = query_->findPath(startRef, endRef, F(start), F(end), &filter, polys_.data(), &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // The corridor ends elsewhere when the destination cannot be reached or the buffer is full.
    // The end then moves onto the last polygon, so the corners stop on ground the path does reach.
    bool partial = polys_[npolys - 1] != endRef;
    if (partial) query_->closestPointOnPoly(polys_[npolys - 1], F(end), F(end), nullptr);
    int ncorners = 0;
    if (dtStatusFailed(query_->findStraightPath(F(start), F(end), polys_.data(), npolys, straight_.data(), nullptr,
                                                nullptr, &ncorners, kMaxPathPolys)))
        return false;
    path.corners.reserve(ncorners);
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]);
    path.status = partial || dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

bool NavQuery::Raycast(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    hit.position = from;
    dtQueryFilter filter = MakeFilter(areaMask);
    glm::vec3 start;
    dtPolyRef startRef = NearestPoly(from, glm::vec3(1.0f, 2.0f, 1.0f), areaMask, start);
    if (!startRef) return false;
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    int npolys = 0;
    if (dtStatusFailed(
            query_->raycast(startRef, F(start), F(to), &filter, &t, F(normal), polys_.data(), &npolys, kMaxPathPolys)))
        return false;
    // Detour sets t to FLT_MAX when the ray gets through, so a value up to 1 is the fraction
    // travelled: 0.25 of an 8 m ray stops at 2 m.
    bool blocked = t <= 1.0f;
    glm::vec3 end = blocked ? start + (to - start) * t : to;
    // The ray runs in the plane; put the end point back on the surface of the last polygon.
    if (npolys > 0) {
        // If the height lookup fails, the height along the straight line stays.
        float h = end.y;
        if (dtStatusSucceed(query_->getPolyHeight(polys_[npolys - 1], F(end), &h))) end.y = h;
        hit.mask = 1 << AreaOf(polys_[npolys - 1]);
    }
    hit.position = end;
    hit.normal = blocked ? normal : glm::vec3(0.0f);
    // Measured on the ground plane from the snapped start, not from the point passed in.
    hit.distance = glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z));
    hit.hit = blocked;
    return blocked;
}

} // namespace engine
