/*
 * Converts the navigation mesh, agents and carved obstacles into flat lists of coloured triangles
 * and lines. Collect refills the output from scratch and adds the layers chosen by the flags. It
 * reads the Detour tiles directly for the surface and asks the agents and obstacles for the rest,
 * without changing them.
 */
#include "engine/nav/NavDebugDraw.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"

#include <DetourNavMesh.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {
namespace {

// Lifted a little so the mesh does not fight with the ground it lies on.
constexpr float kLift = 0.05f;

// Two points and one colour per call keep lines exactly twice as long as lineColors.
void Line(NavDebugGeometry& out, const glm::vec3& a, const glm::vec3& b, const Color& c) {
    out.lines.push_back(a);
    out.lines.push_back(b);
    out.lineColors.push_back(c);
}

void CollectMesh(const dtNavMesh& mesh, NavDebugGeometry& out) {
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // The loop runs over tile slots, not loaded tiles; an unused slot has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            Color color = NavDebugDraw::AreaColor(poly.getArea());
            for (int k = 0; k < pd.triCount; ++k) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags.
                const unsigned char* tri = &tile->detailTris[(pd.triBase + k) * 4];
                for (int v = 0; v < 3; ++v) {
                    // Indices below vertCount name the polygon's own corners, higher ones the
                    // tile's extra detail vertices. For 4 corners and vertBase 10, index 5 reads
                    // detail vertex 10 + 5 - 4 = 11.
                    const float* f = tri[v] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[v]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + tri[v] - poly.vertCount) * 3];
                    out.triangles.emplace_back(f[0], f[1] + kLift, f[2]);
                }
                out.triangleColors.push_back(color);
            }
        }
    }
}

} // namespace

Color NavDebugDraw::AreaColor(int area) {
    switch (area) {
    case 0:
        return {0.0f, 0.75f, 1.0f, 0.4f};
    case 1:
        return {0.1f, 0.3f, 1.0f, 0.4f};
    default:
        return {1.0f, 0.5f, 0.0f, 0.4f};
    }
}

void NavDebugDraw::Collect(const NavMeshWorld& nav, NavDebugGeometry& out, unsigned flags) {
    // Cleared before the check below, so a missing mesh yields empty output and not the previous
    // geometry.
    out.Clear();
    if (!nav.Data()) return;
    if (flags & Mesh) CollectMesh(*nav.Data()->Mesh(), out);
    const Color pathColor{1.0f, 1.0f, 0.2f, 1.0f};
    const Color agentColor{0.2f, 1.0f, 0.2f, 1.0f};
    for (const auto& ref : nav.Agents()) {
        const NavMeshAgent* a = ref.Get();
        if (!a || !a->IsOnNavMesh()) continue;
        // Goes from the transform down to the ground point, then up by the lift: a height of 1
        // with a base offset of 1 gives 0.05.
        glm::vec3 pos = a->transform().Position() - glm::vec3(0, a->BaseOffset() - kLift, 0);
        if (flags & Paths) {
            glm::vec3 from = pos;
            for (const glm::vec3& c : a->Corners()) {
                Line(out, from, c + glm::vec3(0, kLift, 0), pathColor);
                from = c + glm::vec3(0, kLift, 0);
            }
        }
        if (flags & Agents) {
            constexpr int kSegments = 12;
            for (int i = 0; i < kSegments; ++i) {
                // Twelve chords of 30 degrees; the last one ends at a full turn and closes the
                // ring.
                float a0 = glm::two_pi<float>() * i / kSegments, a1 = glm::two_pi<float>() * (i + 1) / kSegments;
                Line(out, pos + a->Radius() * glm::vec3(std::sin(a0), 0, std::cos(a0)),
                     pos + a->Radius() * glm::vec3(std::sin(a1), 0, std::cos(a1)), agentColor);
            }
            // The line's tip is where the agent would be after one second at this velocity.
            Line(out, pos, pos + a->Velocity(), agentColor);
        }
    }
    if (flags & Obstacles) {
        const Color boxColor{1.0f, 0.2f, 0.2f, 1.0f};
        for (const auto& ref : nav.Obstacles()) {
            const NavMeshObstacle* o = ref.Get();
            if (!o || !o->IsCarved()) continue;
            glm::vec3 c, h;
            float yaw;
            o->WorldBox(c, h, yaw);
            // The box axes turned about y: at yaw 0 they are +x and +z, at 90 degrees -z and +x.
            glm::vec3 right(std::cos(yaw), 0, -std::sin(yaw)), fwd(std::sin(yaw), 0, std::cos(yaw));
            // The corners run around the rectangle, so joining each to the next modulo 4 outlines
            // it, at the height of the box's centre.
            glm::vec3 corners[4] = {c - right * h.x - fwd * h.z, c + right * h.x - fwd * h.z,
                                    c + right * h.x + fwd * h.z, c - right * h.x + fwd * h.z};
            for (int i = 0; i < 4; ++i)
                Line(out, corners[i], corners[(i + 1) % 4], boxColor);
        }
    }
}

} // namespace engine
