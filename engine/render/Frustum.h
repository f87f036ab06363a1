/*
 * Tests boxes and points against the planes of a view-projection matrix, in the space that matrix
 * maps from. The planes are fixed at construction, so a moved camera needs a new object.
 */
#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace engine {

/// The six planes of a view-projection, pointing inwards.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& viewProjection) {
        // GLM stores columns; transposing makes m[i] a row. The clip condition -w <= x then reads
        // (row 3 + row 0) dot point >= 0, and the other five follow alike.
        glm::mat4 m = glm::transpose(viewProjection);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        // Unit normals make the plane equation a signed distance.
        for (auto& p : planes)
            p /= glm::length(glm::vec3(p));
    }

    /// Conservative: a box near a corner may pass without touching.
    bool Intersects(const Bounds& b) const {
        if (b.Empty()) return false;
        for (const auto& p : planes) {
            // The box corner furthest along the normal: if even that is behind the plane, the
            // whole box is. For normal (1, 0, 0) and w = 5, a box with max.x = -6 gives -1 and is
            // rejected.
            glm::vec3 far{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
        }
        return true;
    }
    // A point exactly on a plane counts as inside.
    bool Contains(const glm::vec3& point) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
        return true;
    }
};

} // namespace engine
