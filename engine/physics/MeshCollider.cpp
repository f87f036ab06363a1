/*
 * Builds a Bullet triangle mesh from vertex and index lists, with the scale baked into the
 * vertices. SetMesh bumps a version that seeds the shape key, so a replacement with equal counts
 * still registers as a change. Triangles with an index out of range are left out of both the shape
 * and the world-space export, and an incomplete last triple is ignored.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// The BVH shape only points at its triangles: keep them alive with it.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before the member, so `mesh.get()` is read before the pointer moves
    // into `mesh_`.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

} // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ++meshVersion_;
    MarkShapeDirty();
}

bool MeshCollider::ValidTriangle(std::size_t first) const {
    int n = static_cast<int>(vertices.size());
    for (std::size_t k = first; k < first + 3; ++k)
        if (indices[k] < 0 || indices[k] >= n) return false;
    return true;
}

void MeshCollider::WorldTriangles(std::vector<glm::vec3>& out) const {
    glm::mat4 m = transform().LocalToWorldMatrix();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!ValidTriangle(i)) continue;
        for (std::size_t k = i; k < i + 3; ++k)
            out.push_back(glm::vec3(m * glm::vec4(vertices[indices[k]], 1.0f)));
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    int skipped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!ValidTriangle(i)) {
            ++skipped;
            continue;
        }
        glm::vec3 a = vertices[indices[i]] * scale, b = vertices[indices[i + 1]] * scale,
                  c = vertices[indices[i + 2]] * scale;
        mesh->addTriangle({a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}, false);
    }
    if (skipped)
        Log::Warningf("MeshCollider on '{}': {} triangles with bad indices skipped", gameObject().Path(), skipped);
    // Null tells the physics world to keep no Bullet object for this collider until its shape is
    // rebuilt.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// Vertices edited in place need MarkShapeDirty, since just the counts and the version are hashed.
std::uint64_t MeshCollider::ShapeKey() const {
    return HashFloats({float(vertices.size()), float(indices.size())}, meshVersion_);
}

} // namespace engine
