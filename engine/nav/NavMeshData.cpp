/*
 * Owns a Detour tile cache and the navigation mesh built from it. Init must run first and creates
 * both with limits derived from the tile grid; AddLayer then hands baked layers to the cache, and
 * BuildAllTiles turns them into polygons. While building, the cache calls back into the helpers
 * here: the compressor unpacks a layer, the arena supplies work memory, and the mesh process
 * rewrites areas and flags. The cache holds plain pointers to these helpers, so they have to
 * outlive it.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshHit.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Layers are small and rebuilt often; packing them buys nothing worth the dependency.
struct CopyCompressor final : dtTileCacheCompressor {
    // Exact rather than an estimate, because the output is a plain copy of the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Tile rebuilds allocate many short-lived blocks and free them all at once: bump allocate
// from one arena, spill to the heap when it is full and grow the arena at the next reset.
class ArenaAlloc final : public dtTileCacheAlloc {
public:
    ~ArenaAlloc() override { FreeSpill(); }
    // Invalidates every block handed out so far, which is why the arena may be resized, and so
    // moved, only here. If the last round asked for 100000 bytes against 65536, the excess came
    // from the heap; the arena now grows to 100000 and an equal round fits.
    void reset() override {
        if (wanted_ > arena_.size()) arena_.resize(wanted_);
        FreeSpill();
        top_ = 0;
        wanted_ = 0;
    }
    void* alloc(const size_t size) override {
        // Rounds up to a multiple of 16 so that each block starts at an aligned offset: 20 becomes
        // 32.
        std::size_t aligned = (size + 15) & ~std::size_t(15);
        // Counts spilled requests as well, so the next reset learns the full demand and not just
        // what fitted.
        wanted_ += aligned;
        if (top_ + aligned <= arena_.size()) {
            void* p = arena_.data() + top_;
            top_ += aligned;
            return p;
        }
        // A failed malloc reaches the caller as null; the null entry in the spill list is harmless
        // to free.
        void* p = std::malloc(aligned);
        spill_.push_back(p);
        return p;
    }
    // Single blocks are not given back; their memory lasts until the next reset or the destructor.
    void free(void*) override {}

private:
    void FreeSpill() {
        for (void* p : spill_)
            std::free(p);
        spill_.clear();
    }
    std::vector<unsigned char> arena_ = std::vector<unsigned char>(64 * 1024);
    std::vector<void*> spill_;
    std::size_t top_ = 0;
    std::size_t wanted_ = 0;
};

// Recast marks areas with id + 1 (0 is "no ground"); Detour polygons carry the plain id and
// a flag bit per area so that query filters can use area masks.
struct AreaProcess final : dtTileCacheMeshProcess {
    // An area stored as 3 becomes id 2 with flag 1 << 2 = 4. The mask with 15 keeps the shift
    // inside the 16-bit flags, so ids that are 16 apart share a bit.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            unsigned char a = polyAreas[i];
            unsigned char area =
                a == DT_TILECACHE_WALKABLE_AREA ? NavArea::Walkable : static_cast<unsigned char>(a - 1);
            polyAreas[i] = area;
            polyFlags[i] = static_cast<unsigned short>(1u << (area & 15));
        }
    }
};

// Smallest power of two not below v: 24 gives 32, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Rounds down, so it is exact only for powers of two: 32 gives 5.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v)
        ++r;
    return r;
}

} // namespace

NavMeshData::NavMeshData() = default;

// Runs before the members are destroyed, so the cache goes while its allocator and mesh process
// still exist. Both calls accept null, which covers an Init that stopped halfway.
NavMeshData::~NavMeshData() {
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

// One stateless instance serves both baking and the cache, so layers are unpacked by the same
// scheme that packed them.
dtTileCacheCompressor& NavMeshData::Compressor() {
    static CopyCompressor compressor;
    return compressor;
}

bool NavMeshData::Init(const NavMeshSettings& settings, const glm::vec3& origin, int tilesX, int tilesZ) {
    settings_ = settings;
    origin_ = origin;
    tilesX_ = tilesX;
    tilesZ_ = tilesZ;
    alloc_ = std::make_unique<ArenaAlloc>();
    process_ = std::make_unique<AreaProcess>();

    // Sizes a pool shared by the whole grid, not a limit for each tile: 3 by 2 tiles give 24
    // layers, and one tile may use more than 4 if others use fewer.
    constexpr int kLayersPerTile = 4;
    dtTileCacheParams tcp{};
    tcp.orig[0] = origin.x;
    tcp.orig[1] = origin.y;
    tcp.orig[2] = origin.z;
    tcp.cs = settings.cellSize;
    tcp.ch = settings.cellHeight;
    tcp.width = settings.tileSize;
    tcp.height = settings.tileSize;
    // Agent sizes are in world units here, unlike the voxel counts that the builder gives Recast.
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentClimb;
    tcp.maxSimplificationError = settings.maxSimplificationError;
    tcp.maxTiles = tilesX * tilesZ * kLayersPerTile;
    tcp.maxObstacles = settings.maxObstacles;

    cache_ = dtAllocTileCache();
    if (!cache_ || dtStatusFailed(cache_->init(&tcp, alloc_.get(), &Compressor(), process_.get()))) {
        Log::Error("nav: could not set up the tile cache");
        return false;
    }

    // Poly refs are 32 bits: tile and polygon bits share 22 of them, the rest is salt.
    int maxTiles = NextPow2(tilesX * tilesZ * kLayersPerTile);
    // For 24 layers, maxTiles is 32, giving 5 tile bits and 17 polygon bits, or 131072 polygons
    // per tile. The cap of 14 leaves at least 8 polygon bits, and the remaining 10 bits are the
    // minimum salt Detour accepts.
    int tileBits = std::min(Log2(maxTiles), 14);
    int polyBits = 22 - tileBits;
    dtNavMeshParams params{};
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    // Must equal the tile extent used by the builder, or tile coordinates would point at different
    // ground.
    params.tileWidth = settings.tileSize * settings.cellSize;
    params.tileHeight = settings.tileSize * settings.cellSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        Log::Error("nav: could not set up the navigation mesh");
        return false;
    }
    return true;
}

bool NavMeshData::AddLayer(unsigned char* data, int size) {
    // With this flag the cache frees the buffer itself once the tile is added. When it returns a
    // failure, the buffer remains the caller's to free.
    dtStatus status = cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    if (dtStatusFailed(status)) return false;
    ++layers_;
    return true;
}

// Carries on after a failure so that the other tiles still get their polygons; the result only
// tells whether all succeeded. Each call builds every layer stored at that grid cell.
bool NavMeshData::BuildAllTiles() {
    bool ok = true;
    for (int z = 0; z < tilesZ_; ++z)
        for (int x = 0; x < tilesX_; ++x)
            if (dtStatusFailed(cache_->buildNavMeshTilesAt(x, z, mesh_))) ok = false;
    return ok;
}

} // namespace engine
