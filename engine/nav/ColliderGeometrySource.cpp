/*
 * Collects the solid colliders under the world's root objects as bake input, tagged with the area
 * their layer maps to. Boxes are added by their corners and meshes triangle by triangle.
 */
#include "engine/nav/ColliderGeometrySource.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

void ColliderGeometrySource::Gather(World& world, const NavGatherSettings& settings, NavGeometry& out) {
    std::vector<glm::vec3> triangles;
    for (GameObject* root : world.AllRoots()) {
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            std::uint8_t area = 0;
            // AreaForLayer also fills in area, so the value is valid only past this check.
            if (!c->IsActiveAndEnabled() || c->IsTrigger() || !settings.AreaForLayer(c->gameObject().Layer(), area))
                continue;
            // Colliders that match neither cast add nothing.
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                out.AddBoxCorners(box->WorldCorners(), area);
            } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
                // One buffer serves all meshes, so the previous mesh's triangles must go first.
                triangles.clear();
                mesh->WorldTriangles(triangles);
                for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
                    out.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2], area);
            }
        }
    }
}

} // namespace engine
