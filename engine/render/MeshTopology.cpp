/*
 * Examines how triangles connect when corners are duplicated per face. IsClosedSurface matches
 * edges by rounded position to tell whether the surface has no open border, while SharePositions
 * merges exactly equal positions into a compact indexed mesh. The two are independent and leave
 * the input unchanged.
 */
#include "engine/render/MeshTopology.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {

namespace {

using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

Key Quantize(const glm::vec3& p) {
    // Snaps to a grid of 0.0001, so corners with small rounding differences usually match: 0.12344
    // becomes 1234 and 0.12346 becomes 1235.
    auto q = [](float v) { return std::int64_t(std::llround(double(v) * 1e4)); };
    return {q(p.x), q(p.y), q(p.z)};
}

} // namespace

bool IsClosedSurface(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    // Flat-shaded meshes repeat corners per face, so edges are matched by position.
    std::vector<Key> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < corner.size(); ++i)
        corner[i] = Quantize(mesh.vertices[i].position);
    std::vector<std::pair<Key, Key>> edges;
    edges.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            std::uint32_t a = mesh.indices[t + e], b = mesh.indices[t + (e + 1) % 3];
            if (a >= corner.size() || b >= corner.size()) return false;
            if (corner[a] == corner[b]) continue; // degenerate edge
            edges.emplace_back(corner[a], corner[b]);
        }
    }
    std::vector<std::pair<Key, Key>> reversed;
    reversed.reserve(edges.size());
    for (const auto& [a, b] : edges)
        reversed.emplace_back(b, a);
    // Sorting makes the comparison independent of triangle order. A lone triangle fails: it has
    // A-B but nothing running B-A.
    std::sort(edges.begin(), edges.end());
    std::sort(reversed.begin(), reversed.end());
    // Each directed edge must be met by the opposite one as often as it occurs.
    return edges == reversed;
}

PositionMesh SharePositions(const Mesh& mesh) {
    PositionMesh out;
    std::vector<std::uint32_t> order(mesh.vertices.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto less = [&mesh](std::uint32_t a, std::uint32_t b) {
        const glm::vec3 &p = mesh.vertices[a].position, &q = mesh.vertices[b].position;
        return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    };
    std::sort(order.begin(), order.end(), less);
    // Only exactly equal positions merge, so the triangles stay exactly where they were.
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Sorting made equal positions adjacent, so a new one is stored only where the value
        // changes, and the rest of the run maps to it.
        if (k == 0 || less(order[k - 1], order[k])) out.positions.push_back(mesh.vertices[order[k]].position);
        remap[order[k]] = std::uint32_t(out.positions.size() - 1);
    }
    out.indices.reserve(mesh.indices.size());
    // An index out of range maps to position 0, which keeps the index count and the grouping in
    // threes.
    for (std::uint32_t i : mesh.indices)
        out.indices.push_back(i < remap.size() ? remap[i] : 0);
    return out;
}

} // namespace engine
