/*
 * Passes one shared mesh, resolved through MeshLibrary on waking or on a shape change, to the
 * render collector together with its world matrix; without a mesh it submits nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderCollector.h"

namespace engine {

void MeshRenderer::Awake() {
    // A mesh set before waking wins over the shape.
    if (!mesh_) mesh_ = MeshLibrary::Instance().Get(mesh);
    Drawable::Awake();
}

void MeshRenderer::SetShape(const MeshShape& shape) {
    mesh = shape;
    mesh_ = MeshLibrary::Instance().Get(mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->bounds.Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::Collect(RenderCollector& out) const {
    if (mesh_) out.AddMesh(mesh_, material, transform().LocalToWorldMatrix());
}

void MeshRenderer::CollectShadow(RenderCollector& out) const {
    if (mesh_) out.AddShadowCaster(mesh_, transform().LocalToWorldMatrix());
}

} // namespace engine
