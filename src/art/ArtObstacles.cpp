/*
 * Gives direct children that draw a mesh and have no collider a box shaped from the mesh bounds,
 * once, on waking.
 */
#include "src/art/ArtObstacles.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

void ArtObstacles::Awake() {
    // Clamping does not remove NaN, so a non-finite share falls back to 0.8.
    const float share = std::isfinite(footprint) ? std::clamp(footprint, 0.05f, 1.0f) : 0.8f;
    for (const auto& owned : gameObject().Children()) {
        engine::GameObject* child = owned.get();
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer || child->GetComponent<engine::Collider>()) continue;
        std::shared_ptr<const engine::Mesh> mesh = renderer->GetMesh();
        if (!mesh) mesh = engine::MeshLibrary::Instance().Get(renderer->mesh);
        if (!mesh || mesh->bounds.Empty()) continue;
        const glm::vec3 size = mesh->bounds.max - mesh->bounds.min;
        // The child's own y scale counts: a mesh 1 high at scale 0.2 stands 0.2 tall and is
        // skipped at the default 0.25.
        if (size.y * child->transform().LocalScale().y < minHeight) continue;
        auto* box = child->AddComponent<engine::BoxCollider>();
        box->size = {size.x * share, size.y, size.z * share};
        box->center = mesh->bounds.Center();
    }
}

} // namespace game
