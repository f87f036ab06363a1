#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A run of a mesh's indices whose triangles lie close together, and the box around them.
struct MeshChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Bounds bounds;
};

/// Reorders a mesh's triangles into chunks of about `perChunk` triangles by where their
/// centres fall on a grid over the mesh's footprint (x and z), so a large mesh seen in part
/// can skip the chunks out of view: a software driver shades and clips every vertex it is
/// given. Triangles keep their order within a chunk. Nothing for a mesh of one chunk or less.
std::vector<MeshChunk> ChunkTriangles(Mesh& mesh, std::size_t perChunk);

} // namespace engine
