#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

/// Axis-aligned box; empty while min > max.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    /// The box around this one after `m` (an affine transform).
    Bounds Transformed(const glm::mat4& m) const {
        if (Empty()) return *this;
        glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
        glm::vec3 e = Extents();
        glm::vec3 r{0.0f};
        for (int i = 0; i < 3; ++i)
            r[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
        return {c - r, c + r};
    }
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

/// Triangles in object space. A triangle (a, b, c) faces where cross(b - a, c - a) points,
/// which is clockwise as seen from the front in our left-handed world.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    void RecalculateBounds() {
        bounds = {};
        for (auto& v : vertices)
            bounds.Encapsulate(v.position);
    }
};

} // namespace engine
