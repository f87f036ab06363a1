/*
 * Copies the triangles of a drawn or named mesh into a MeshCollider when the component wakes. A
 * non-empty mesh name wins over the renderer, and with neither source it logs a warning and adds
 * no collider.
 */
#include "src/art/ArtMeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ArtMeshCollider::Awake() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    std::shared_ptr<const engine::Mesh> m;
    if (!mesh.empty()) {
        engine::MeshShape shape;
        shape.shape = mesh;
        m = engine::MeshLibrary::Instance().Get(shape);
    } else if (renderer) {
        m = renderer->GetMesh();
        // The renderer may have no mesh to hand yet, so its shape description is looked up in the
        // library instead.
        if (!m) m = engine::MeshLibrary::Instance().Get(renderer->mesh);
    }
    if (!m) {
        engine::Log::Warningf("ArtMeshCollider on '{}': no mesh to collide with", gameObject().Path());
        return;
    }
    // An existing collider is reused, so a second one is not stacked on the object.
    auto* collider = GetComponent<engine::MeshCollider>();
    if (!collider) collider = gameObject().AddComponent<engine::MeshCollider>();
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    vertices.reserve(m->vertices.size());
    for (const auto& v : m->vertices)
        vertices.push_back(v.position);
    indices.reserve(m->indices.size());
    for (auto i : m->indices)
        indices.push_back(static_cast<int>(i));
    collider->SetMesh(std::move(vertices), std::move(indices));
}

} // namespace game
