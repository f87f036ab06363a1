#pragma once

#include "engine/nav/NavMeshSettings.h"

#include <glm/glm.hpp>

#include <memory>

class dtNavMesh;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace engine {

/// A baked navigation mesh: the Detour mesh and the tile cache that rebuilds its tiles when
/// obstacles come and go. Made by NavMeshBuilder; owned by NavMeshWorld.
class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Sets up an empty mesh and cache covering `tilesX` × `tilesZ` tiles from `origin`.
    bool Init(const NavMeshSettings& settings, const glm::vec3& origin, int tilesX, int tilesZ);
    /// Takes a compressed layer made by dtBuildTileCacheLayer (ownership passes on success).
    bool AddLayer(unsigned char* data, int size);
    /// Builds every mesh tile from the cached layers.
    bool BuildAllTiles();

    dtNavMesh* Mesh() const { return mesh_; }
    dtTileCache* TileCache() const { return cache_; }
    const NavMeshSettings& Settings() const { return settings_; }
    glm::vec3 Origin() const { return origin_; }
    int TilesX() const { return tilesX_; }
    int TilesZ() const { return tilesZ_; }
    /// Number of cached layers (one or more per tile that has walkable ground).
    int LayerCount() const { return layers_; }

    /// The copy compressor layers are packed with.
    static dtTileCacheCompressor& Compressor();

private:
    NavMeshSettings settings_;
    glm::vec3 origin_{0.0f};
    int tilesX_ = 0;
    int tilesZ_ = 0;
    int layers_ = 0;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheMeshProcess> process_;
    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
};

} // namespace engine
