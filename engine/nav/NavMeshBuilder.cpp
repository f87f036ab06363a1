#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class T, void (*Free)(T*)> struct RcPtr {
    T* p;
    explicit RcPtr(T* ptr) : p(ptr) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};
using Heightfield = RcPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using LayerSet = RcPtr<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>;

// Recast area per triangle: our area id + 1, or "no ground" for blockers and steep faces.
std::vector<unsigned char> RecastAreas(const NavGeometry& g, float slopeDegrees) {
    const float minUp = std::cos(glm::radians(slopeDegrees));
    std::vector<unsigned char> out(g.areas.size(), RC_NULL_AREA);
    for (std::size_t t = 0; t < g.areas.size(); ++t) {
        if (g.areas[t] == NavArea::NotWalkable) continue;
        const glm::vec3& a = g.vertices[g.indices[t * 3]];
        const glm::vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const glm::vec3& c = g.vertices[g.indices[t * 3 + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // Either winding: our authoring is left-handed, Recast's right-handed.
        if (len <= 0.0f || std::abs(n.y) / len < minUp) continue;
        out[t] = static_cast<unsigned char>(std::min<int>(g.areas[t] + 1, RC_WALKABLE_AREA - 1));
    }
    return out;
}

struct TriangleBounds {
    glm::vec2 min, max;
};

} // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    NavMeshSettings s = settings;
    // Layer sizes are stored in a byte, border included.
    s.tileSize = std::clamp(s.tileSize, 16, 255 - 2 * (static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3));
    glm::vec3 bmin, bmax;
    if (geometry.Empty() || !geometry.Bounds(bmin, bmax)) {
        Log::Warning("nav: nothing to bake");
        return nullptr;
    }
    const float cs = s.cellSize, ch = s.cellHeight;
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    const int border = walkableRadius + 3;
    const float tileWorld = s.tileSize * cs;
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));

    auto data = std::make_unique<NavMeshData>();
    if (!data->Init(s, bmin, tilesX, tilesZ)) return nullptr;

    std::vector<unsigned char> areas = RecastAreas(geometry, s.agentSlope);
    std::vector<TriangleBounds> triBounds(geometry.areas.size());
    for (std::size_t t = 0; t < triBounds.size(); ++t) {
        glm::vec3 a = geometry.vertices[geometry.indices[t * 3]];
        glm::vec3 b = geometry.vertices[geometry.indices[t * 3 + 1]];
        glm::vec3 c = geometry.vertices[geometry.indices[t * 3 + 2]];
        triBounds[t] = {glm::min(glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z)),
                        glm::max(glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z))};
    }
    const float* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());

    rcContext ctx(false);
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            rcConfig cfg{};
            cfg.cs = cs;
            cfg.ch = ch;
            cfg.walkableSlopeAngle = s.agentSlope;
            cfg.walkableHeight = walkableHeight;
            cfg.walkableClimb = walkableClimb;
            cfg.walkableRadius = walkableRadius;
            cfg.tileSize = s.tileSize;
            cfg.borderSize = border;
            cfg.width = s.tileSize + border * 2;
            cfg.height = s.tileSize + border * 2;
            cfg.bmin[0] = bmin.x + tx * tileWorld - border * cs;
            cfg.bmin[1] = bmin.y;
            cfg.bmin[2] = bmin.z + tz * tileWorld - border * cs;
            cfg.bmax[0] = bmin.x + (tx + 1) * tileWorld + border * cs;
            cfg.bmax[1] = bmax.y;
            cfg.bmax[2] = bmin.z + (tz + 1) * tileWorld + border * cs;

            tileTris.clear();
            tileAreas.clear();
            for (std::size_t t = 0; t < triBounds.size(); ++t) {
                const TriangleBounds& tb = triBounds[t];
                if (tb.max.x < cfg.bmin[0] || tb.min.x > cfg.bmax[0] || tb.max.y < cfg.bmin[2] ||
                    tb.min.y > cfg.bmax[2])
                    continue;
                tileTris.insert(tileTris.end(), geometry.indices.begin() + t * 3, geometry.indices.begin() + t * 3 + 3);
                tileAreas.push_back(areas[t]);
            }
            if (tileAreas.empty()) continue;

            Heightfield hf(rcAllocHeightfield());
            if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
                Log::Error("nav: out of memory while baking");
                return nullptr;
            }
            if (!rcRasterizeTriangles(&ctx, verts, nverts, tileTris.data(), tileAreas.data(),
                                      static_cast<int>(tileAreas.size()), *hf, walkableClimb)) {
                Log::Error("nav: could not rasterise the geometry");
                return nullptr;
            }
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);

            CompactHeightfield chf(rcAllocCompactHeightfield());
            if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf)) return nullptr;
            if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return nullptr;
            LayerSet lset(rcAllocHeightfieldLayerSet());
            if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset)) return nullptr;

            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                for (int k = 0; k < 3; ++k) {
                    header.bmin[k] = layer.bmin[k];
                    header.bmax[k] = layer.bmax[k];
                }
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* out = nullptr;
                int outSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&NavMeshData::Compressor(), &header, layer.heights,
                                                         layer.areas, layer.cons, &out, &outSize)) ||
                    !data->AddLayer(out, outSize)) {
                    dtFree(out);
                    Log::Error("nav: too many layers for the tile cache");
                    return nullptr;
                }
            }
        }
    }
    if (!data->BuildAllTiles()) Log::Warning("nav: some tiles failed to build");
    return data;
}

} // namespace engine
