/*
 * Builds up a triangle soup in shared vertex, index and area arrays and answers questions about
 * the whole. Each added triangle contributes three indices and one area; TriangleCount and Empty
 * rely on that, as they look at the areas alone. The appending methods rebase incoming indices by
 * the vertex count from before the append.
 */
#include "engine/nav/NavGeometry.h"

#include <cstring>

namespace engine {

void NavGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint8_t area) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavGeometry::AddMesh(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices,
                          const glm::mat4& toWorld, std::uint8_t area) {
    int base = static_cast<int>(vertices.size());
    // w = 1 lets the matrix translation apply. Vertices are copied whether or not an index uses
    // them, so they count in Bounds and Hash too.
    for (const glm::vec3& v : meshVertices)
        vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // One or two leftover indices at the end are dropped, which keeps areas matched to whole
    // triangles.
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        indices.insert(indices.end(), {base + meshIndices[i], base + meshIndices[i + 1], base + meshIndices[i + 2]});
        areas.push_back(area);
    }
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         std::uint8_t area) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 is binary 101, so +x, -y, +z. AddBoxCorners relies
        // on this order.
        glm::vec3 corner((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                         (i & 4) ? halfExtents.z : -halfExtents.z);
        corners[i] = center + rotation * corner;
    }
    AddBoxCorners(corners, area);
}

void NavGeometry::AddBoxCorners(const std::array<glm::vec3, 8>& corners, std::uint8_t area) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Wound so that each face's normal points out of the box when seen with y up.
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 2, 3}, {0, 3, 1},
                                          {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    // In the first face, 2 to 6 runs along +z and 2 to 7 adds +x, so the cross product points up.
    // Corners in another order would turn faces inward.
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        areas.push_back(area);
    }
}

void NavGeometry::AddQuad(const glm::vec2& min, const glm::vec2& max, float y, std::uint8_t area) {
    // Going along z first and then x makes both triangles face up, provided min lies below max on
    // both axes.
    glm::vec3 a(min.x, y, min.y), b(min.x, y, max.y), c(max.x, y, max.y), d(max.x, y, min.y);
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavGeometry::Append(const NavGeometry& other) {
    // The other soup's indices count from its own first vertex: with 8 vertices here, its index 2
    // becomes 10.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices)
        indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

bool NavGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    // An empty soup leaves min and max untouched, so the caller must check the result.
    if (vertices.empty()) return false;
    min = max = vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

// Works on bytes in array order: the same triangles added in another order, or 0.0 in place of
// -0.0, give a different key.
std::uint64_t NavGeometry::Hash() const {
    // FNV-1a over the raw arrays: equal soups give equal keys on the same platform.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The xor comes before the multiply, as FNV-1a defines it; swapping them would change
            // the keys and miss existing cached bakes.
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(vertices.data(), vertices.size() * sizeof(glm::vec3));
    mix(indices.data(), indices.size() * sizeof(int));
    mix(areas.data(), areas.size());
    return h;
}

} // namespace engine
