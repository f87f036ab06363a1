#pragma once

#include "engine/nav/NavMeshHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// World-space triangle soup with one area per triangle, the input of a bake.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;        ///< three per triangle
    std::vector<std::uint8_t> areas; ///< NavArea id per triangle, or NavArea::NotWalkable

    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool Empty() const { return areas.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint8_t area);
    /// Appends an indexed mesh transformed by `toWorld`.
    void AddMesh(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices,
                 const glm::mat4& toWorld, std::uint8_t area);
    /// Appends the 12 triangles of a box given in world space by centre, half extents and rotation.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation, std::uint8_t area);
    /// Appends a box from its eight world corners (corner i has +x for bit 0, +y for bit 1, +z for bit 2).
    void AddBoxCorners(const std::array<glm::vec3, 8>& corners, std::uint8_t area);
    /// Appends a horizontal rectangle facing up (min/max on x and z at height y).
    void AddQuad(const glm::vec2& min, const glm::vec2& max, float y, std::uint8_t area);
    void Append(const NavGeometry& other);

    /// Bounds of all vertices; false when empty.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;
    /// Stable hash of the content, for keying cached bakes.
    std::uint64_t Hash() const;
};

} // namespace engine
