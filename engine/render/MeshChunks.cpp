/*
 * Sorts a mesh's triangles by grid cell and cuts the new index order into one run per occupied
 * cell. Vertices stay put; only the indices and bounds are rewritten.
 */
#include "engine/render/MeshChunks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::vector<MeshChunk> ChunkTriangles(Mesh& mesh, std::size_t perChunk) {
    const std::size_t triangles = mesh.indices.size() / 3;
    // An empty result means draw the mesh whole; these early returns leave it untouched.
    if (perChunk == 0 || triangles <= perChunk || mesh.indices.size() % 3 != 0) return {};
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return {};
    mesh.RecalculateBounds();
    const glm::vec2 lo(mesh.bounds.min.x, mesh.bounds.min.z);
    // The floor keeps a mesh with no width in x or z from dividing by zero below.
    const glm::vec2 size = glm::max(glm::vec2(mesh.bounds.max.x, mesh.bounds.max.z) - lo, glm::vec2(1e-6f));
    // Cells about square, as many as chunks wanted.
    const float want = float(triangles) / float(perChunk);
    // For 8 chunks on a 20 by 10 footprint, across is sqrt(8 * 2) = 4, so nx is 4 and nz is 2.
    const float across = std::sqrt(want * size.x / size.y);
    const int nx = std::clamp(int(std::ceil(across)), 1, 64);
    const int nz = std::clamp(int(std::ceil(want / float(nx))), 1, 64);

    std::vector<int> cell(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        glm::vec3 c{0.0f};
        for (std::size_t k = 0; k < 3; ++k)
            c += mesh.vertices[mesh.indices[t * 3 + k]].position / 3.0f;
        const glm::vec2 f = (glm::vec2(c.x, c.z) - lo) / size;
        // A centre on the far edge gives f = 1 and would index one cell too many without the
        // clamp.
        const int ix = std::clamp(int(f.x * float(nx)), 0, nx - 1), iz = std::clamp(int(f.y * float(nz)), 0, nz - 1);
        cell[t] = iz * nx + ix;
    }
    std::vector<std::uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    // Must be stable to keep the triangles' order within a cell.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return cell[a] < cell[b]; });

    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    std::vector<MeshChunk> chunks;
    for (std::size_t k = 0; k < triangles; ++k) {
        const std::uint32_t t = order[k];
        // Empty cells make no chunk, and a crowded cell makes one larger than perChunk.
        if (k == 0 || cell[t] != cell[order[k - 1]]) {
            MeshChunk chunk;
            chunk.firstIndex = std::uint32_t(indices.size());
            chunks.push_back(chunk);
        }
        MeshChunk& chunk = chunks.back();
        for (std::size_t j = 0; j < 3; ++j) {
            const std::uint32_t i = mesh.indices[t * 3 + j];
            indices.push_back(i);
            chunk.bounds.Encapsulate(mesh.vertices[i].position);
        }
        chunk.indexCount += 3;
    }
    mesh.indices = std::move(indices);
    if (chunks.size() <= 1) return {};
    return chunks;
}

} // namespace engine
