#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// A static triangle mesh in the object's local space (three indices per triangle).
/// Meant for scenery: it follows its transform but only ever blocks or triggers convex shapes.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    /// Replaces the mesh; the shape is rebuilt at the next sync.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);
    /// Appends three world-space vertices per valid triangle, from the current transform.
    void WorldTriangles(std::vector<glm::vec3>& out) const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    std::uint64_t ShapeKey() const override;
    bool UsesCenter() const override { return false; }

private:
    bool ValidTriangle(std::size_t first) const;
    std::uint64_t meshVersion_ = 0;
};

} // namespace engine
