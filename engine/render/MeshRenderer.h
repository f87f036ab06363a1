#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/MeshShape.h"

#include <memory>

namespace engine {

/// Draws a mesh with its material. Renderers of the same mesh and texture draw instanced.
class MeshRenderer : public Drawable {
public:
    /// Kit shape or named mesh; read when the renderer wakes or by SetShape.
    MeshShape mesh;

    void Awake() override;
    void SetShape(const MeshShape& shape);
    /// A mesh built by code (shared so copies batch).
    void SetMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

    Bounds WorldBounds() const override;
    void Collect(RenderCollector& out) const override;
    void CollectShadow(RenderCollector& out) const override;
    bool CastsShadows() const override { return material.castShadows && mesh_ && !material.IsTransparent(); }

private:
    std::shared_ptr<const Mesh> mesh_;
};

} // namespace engine
