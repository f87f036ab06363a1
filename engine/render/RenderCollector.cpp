/*
 * Gathers what drawables submit for one view into separate lists, which Renderer then sorts and
 * turns into batches. Reset has to run before the next view, or the old items would be drawn
 * again.
 */
#include "engine/render/RenderCollector.h"

namespace engine {

void RenderCollector::AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material& m, const glm::mat4& model) {
    InstanceData inst;
    inst.model = model;
    inst.color = m.color.ToVec4();
    inst.emission = {m.emission.r, m.emission.g, m.emission.b, m.vertexColors ? 1.0f : 0.0f};
    inst.uvTransform = {m.textureOffset, m.textureScale};
    // Holds the address of the caller's shared_ptr, so that object must stay put until batching is
    // done.
    MeshItem item{&mesh, m.Texture(), m.unlit, DepthOf(glm::vec3(model[3])), inst};
    (m.IsTransparent() ? transparent_ : opaque_).push_back(item);
}

void RenderCollector::AddShadowCaster(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model) {
    InstanceData inst;
    inst.model = model;
    // The zero depth is a placeholder: CollectShadowCasters replaces it with the drawable's index.
    shadow_.push_back({&mesh, {}, false, 0.0f, inst});
}

Vertex3D* RenderCollector::AddTriangles(TextureId texture, std::size_t vertexCount, float depth) {
    auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + vertexCount);
    triangles_.push_back({texture, depth, first, static_cast<std::uint32_t>(vertexCount)});
    // Valid only until the next AddTriangles, whose resize may move the buffer; the stored offsets
    // survive that.
    return vertices_.data() + first;
}

void RenderCollector::Reset() {
    opaque_.clear();
    transparent_.clear();
    shadow_.clear();
    vertices_.clear();
    triangles_.clear();
    water_.clear();
}

} // namespace engine
