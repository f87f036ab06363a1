/*
 * Bakes triangles into a navigation mesh by running Recast's voxel pipeline once for each tile of
 * a grid on the ground plane. Build clamps the tile size, derives the grid from the geometry's
 * bounds and walks it with a single TileBaker, whose steps each consume the buffer of the step
 * before. The compressed layers collect in a NavMeshData, which makes polygons only after the last
 * tile has been added. A failing step ends the whole bake with null, while a tile that no triangle
 * touches is skipped.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sole owner of a Recast object, so early returns in Bake free it; copying is deleted because two
// owners would free it twice. The allocation may have failed, so test the bool before
// dereferencing.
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
    // Smallest upward part of a unit normal that still counts as ground: a 45 degree limit gives
    // about 0.707, and steeper faces fall below it.
    const float minUp = std::cos(glm::radians(slopeDegrees));
    std::vector<unsigned char> out(g.areas.size(), RC_NULL_AREA);
    for (std::size_t t = 0; t < g.areas.size(); ++t) {
        // Skipped triangles keep RC_NULL_AREA instead of being removed, so they are still
        // rasterised and can block the ground they cover.
        if (g.areas[t] == NavArea::NotWalkable) continue;
        const glm::vec3& a = g.vertices[g.indices[t * 3]];
        const glm::vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const glm::vec3& c = g.vertices[g.indices[t * 3 + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        // The length is twice the triangle's area; it is 0 for a degenerate triangle, which must
        // be dropped before the division.
        float len = glm::length(n);
        // Either winding: our authoring is left-handed, Recast's right-handed.
        if (len <= 0.0f || std::abs(n.y) / len < minUp) continue;
        // The shift keeps area 0 distinct from RC_NULL_AREA, which is 0 too: area 2 is stored as
        // 3. The cap stays below RC_WALKABLE_AREA, because the mesh process reads that value as
        // plain Walkable instead of subtracting 1.
        out[t] = static_cast<unsigned char>(std::min<int>(g.areas[t] + 1, RC_WALKABLE_AREA - 1));
    }
    return out;
}

// The y of both vectors holds world z, so compare it with index 2 of Recast's bounds.
struct TriangleBounds {
    glm::vec2 min, max;
};

// Each triangle's footprint on the ground plane, to find the tiles it touches.
std::vector<TriangleBounds> TriangleFootprints(const NavGeometry& g) {
    std::vector<TriangleBounds> out(g.areas.size());
    for (std::size_t t = 0; t < out.size(); ++t) {
        glm::vec3 a = g.vertices[g.indices[t * 3]];
        glm::vec3 b = g.vertices[g.indices[t * 3 + 1]];
        glm::vec3 c = g.vertices[g.indices[t * 3 + 2]];
        out[t] = {glm::min(glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z)),
                  glm::max(glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z))};
    }
    return out;
}

// The agent in voxels, and the border each tile is baked with so its edges match its neighbours'.
struct AgentCells {
    int height, climb, radius, border;
};

// Height and radius round up and climb rounds down, so voxel rounding does not make the agent
// smaller or more agile than its settings. With cells 0.2 wide and 0.3 high, an agent of height
// 2.0, climb 0.4 and radius 0.5 becomes 7, 1 and 3 cells. The border is then 6: erosion eats up to
// the radius inward from the grid's edge, and three cells of margin remain.
AgentCells AgentCellsOf(const NavMeshSettings& s) {
    AgentCells a{};
    a.height = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    a.climb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    a.radius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    a.border = a.radius + 3;
    return a;
}

// Bakes one tile at a time into tile-cache layers; the scratch buffers are reused across tiles.
class TileBaker {
public:
    // Keeps references to the geometry and settings, so both must outlive the baker. Areas and
    // footprints are computed once here because each tile reads them again.
    TileBaker(const NavGeometry& geometry, const NavMeshSettings& settings, glm::vec3 bmin, glm::vec3 bmax)
        : geometry_(geometry), s_(settings), agent_(AgentCellsOf(settings)), bmin_(bmin), bmax_(bmax),
          areas_(RecastAreas(geometry, settings.agentSlope)), footprints_(TriangleFootprints(geometry)) {}

    /// Adds the tile's layers to `data`; false when the whole bake has to stop.
    bool Bake(int tx, int tz, NavMeshData& data) {
        const rcConfig cfg = TileConfig(tx, tz);
        if (!GatherTriangles(cfg)) return true; // nothing here to walk on or around
        Heightfield hf(rcAllocHeightfield());
        if (!Rasterise(cfg, hf)) return false;
        FilterSpans(*hf);
        CompactHeightfield chf(rcAllocCompactHeightfield());
        if (!CompactAndErode(*hf, chf)) return false;
        LayerSet layers(rcAllocHeightfieldLayerSet());
        if (!BuildLayers(*chf, layers)) return false;
        return AddLayers(*layers, tx, tz, data);
    }

private:
    float TileWorld() const { return s_.tileSize * s_.cellSize; }

    // Bounds and cell counts must describe the same box. With 0.25 cells, 48 cells per tile and a
    // border of 6, tile 1 spans 12 to 24 from the origin, widened by 1.5 to 10.5 and 25.5; those
    // 15 units are exactly the 60 cells of cfg.width.
    rcConfig TileConfig(int tx, int tz) const {
        const float cs = s_.cellSize, tileWorld = TileWorld();
        const int border = agent_.border;
        rcConfig cfg{};
        cfg.cs = cs;
        cfg.ch = s_.cellHeight;
        cfg.walkableSlopeAngle = s_.agentSlope;
        cfg.walkableHeight = agent_.height;
        cfg.walkableClimb = agent_.climb;
        cfg.walkableRadius = agent_.radius;
        cfg.tileSize = s_.tileSize;
        cfg.borderSize = border;
        cfg.width = s_.tileSize + border * 2;
        cfg.height = s_.tileSize + border * 2;
        cfg.bmin[0] = bmin_.x + tx * tileWorld - border * cs;
        // Tiles divide only the ground plane, so each one covers the full height of the geometry
        // and can hold several floors.
        cfg.bmin[1] = bmin_.y;
        cfg.bmin[2] = bmin_.z + tz * tileWorld - border * cs;
        cfg.bmax[0] = bmin_.x + (tx + 1) * tileWorld + border * cs;
        cfg.bmax[1] = bmax_.y;
        cfg.bmax[2] = bmin_.z + (tz + 1) * tileWorld + border * cs;
        return cfg;
    }

    // The triangles whose footprint overlaps the tile, border included; false when there are none.
    bool GatherTriangles(const rcConfig& cfg) {
        tileTris_.clear();
        tileAreas_.clear();
        for (std::size_t t = 0; t < footprints_.size(); ++t) {
            const TriangleBounds& tb = footprints_[t];
            // Strict comparisons keep a triangle that merely touches the edge. A triangle crossing
            // several tiles is gathered for each of them.
            if (tb.max.x < cfg.bmin[0] || tb.min.x > cfg.bmax[0] || tb.max.y < cfg.bmin[2] || tb.min.y > cfg.bmax[2])
                continue;
            // Only indices are copied; they still refer to the full vertex array, which is why
            // Rasterise passes all vertices. One area goes with every three indices, and the two
            // lists must stay in step.
            tileTris_.insert(tileTris_.end(), geometry_.indices.begin() + t * 3, geometry_.indices.begin() + t * 3 + 3);
            tileAreas_.push_back(areas_[t]);
        }
        return !tileAreas_.empty();
    }

    bool Rasterise(const rcConfig& cfg, Heightfield& hf) {
        if (!hf || !rcCreateHeightfield(&ctx_, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
            Log::Error("nav: out of memory while baking");
            return false;
        }
        // Vertices are read as a flat float array, which relies on glm::vec3 being three packed
        // floats. The climb is the merge threshold: where merged spans have tops within that many
        // cells, the higher area id wins.
        if (!rcRasterizeTriangles(&ctx_, &geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()),
                                  tileTris_.data(), tileAreas_.data(), static_cast<int>(tileAreas_.size()), *hf,
                                  agent_.climb)) {
            Log::Error("nav: could not rasterise the geometry");
            return false;
        }
        return true;
    }

    // Steps the agent can climb stay walkable; ledges and spans too low to stand in do not.
    void FilterSpans(rcHeightfield& hf) {
        // This pass must come first: it makes low obstacles walkable again when they rise no more
        // than the climb above walkable ground. Run after the ledge filter, it could undo that
        // filter's rejections.
        rcFilterLowHangingWalkableObstacles(&ctx_, agent_.climb, hf);
        rcFilterLedgeSpans(&ctx_, agent_.height, agent_.climb, hf);
        rcFilterWalkableLowHeightSpans(&ctx_, agent_.height, hf);
    }

    // Shrinks the walkable area by the agent radius so the mesh keeps agents off walls.
    bool CompactAndErode(rcHeightfield& hf, CompactHeightfield& chf) {
        if (!chf || !rcBuildCompactHeightfield(&ctx_, agent_.height, agent_.climb, hf, *chf)) return false;
        return rcErodeWalkableArea(&ctx_, agent_.radius, *chf);
    }

    // Splits the tile into non-overlapping layers, one per floor above floor.
    bool BuildLayers(rcCompactHeightfield& chf, LayerSet& layers) {
        // The border is passed so that Recast trims it off: it has served filtering and erosion,
        // and the layers cover only the tile itself.
        return layers && rcBuildHeightfieldLayers(&ctx_, chf, agent_.border, agent_.height, *layers);
    }

    // Compresses each layer into the tile cache, which builds the polygons from them.
    bool AddLayers(const rcHeightfieldLayerSet& layers, int tx, int tz, NavMeshData& data) {
        for (int i = 0; i < layers.nlayers; ++i) {
            const rcHeightfieldLayer& layer = layers.layers[i];
            dtTileCacheLayerHeader header = LayerHeader(layer, tx, tz, i);
            unsigned char* out = nullptr;
            int outSize = 0;
            // The buffer in `out` changes owner only when AddLayer succeeds; after that the cache
            // frees it. On failure it still belongs to this loop, hence the dtFree, which accepts
            // null when nothing was allocated.
            if (dtStatusFailed(dtBuildTileCacheLayer(&NavMeshData::Compressor(), &header, layer.heights, layer.areas,
                                                     layer.cons, &out, &outSize)) ||
                !data.AddLayer(out, outSize)) {
                dtFree(out);
                Log::Error("nav: too many layers for the tile cache");
                return false;
            }
        }
        return true;
    }

    // Detour calls the second ground axis y, so `ty`, `miny` and `maxy` run along world z, while
    // `bmin` and `bmax` keep the usual x, y, z order.
    static dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = index;
        for (int k = 0; k < 3; ++k) {
            header.bmin[k] = layer.bmin[k];
            header.bmax[k] = layer.bmax[k];
        }
        // These narrowing casts hold only because ClampTileSize limits the tile size beforehand.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        return header;
    }

    const NavGeometry& geometry_;
    const NavMeshSettings& s_;
    const AgentCells agent_;
    const glm::vec3 bmin_, bmax_;
    const std::vector<unsigned char> areas_;
    const std::vector<TriangleBounds> footprints_;
    // False switches off Recast's own logging and timers.
    rcContext ctx_{false};
    std::vector<int> tileTris_;
    std::vector<unsigned char> tileAreas_;
};

// Layer sizes are stored in a byte, border included.
NavMeshSettings ClampTileSize(NavMeshSettings s) {
    // With radius 0.5 and cell size 0.25 the border is 2 + 3 = 5 cells, so the largest tile is 255
    // - 10 = 245. The border formula must match AgentCellsOf.
    s.tileSize = std::clamp(s.tileSize, 16, 255 - 2 * (static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3));
    return s;
}

} // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    // Use the clamped copy from here on: the grid, the cache and the baker must agree on one tile
    // size.
    const NavMeshSettings s = ClampTileSize(settings);
    glm::vec3 bmin, bmax;
    if (geometry.Empty() || !geometry.Bounds(bmin, bmax)) {
        Log::Warning("nav: nothing to bake");
        return nullptr;
    }
    const float tileWorld = s.tileSize * s.cellSize;
    // A width of 30 with tiles of 12 gives ceil(2.5) = 3 tiles. The minimum of 1 covers geometry
    // with no extent along an axis, such as an upright wall.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));

    auto data = std::make_unique<NavMeshData>();
    // Has to precede baking, since AddLayer writes into the cache created here.
    if (!data->Init(s, bmin, tilesX, tilesZ)) return nullptr;

    TileBaker baker(geometry, s, bmin, bmax);
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (!baker.Bake(tx, tz, *data)) return nullptr;
    // Unlike a baking failure this is not fatal: the caller gets a mesh that lacks the failed
    // tiles.
    if (!data->BuildAllTiles()) Log::Warning("nav: some tiles failed to build");
    return data;
}

} // namespace engine
