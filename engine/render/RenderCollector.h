#pragma once

#include "engine/render/FramePacket.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

/// What drawables hand the renderer while a view is being built.
class RenderCollector {
public:
    struct MeshItem {
        const std::shared_ptr<const Mesh>* mesh;
        TextureId texture;
        bool unlit;
        float depth;
        InstanceData instance;
        bool moving = false;    ///< shadow casters: see MeshBatch::moving
        bool shadowed = true;   ///< see MeshBatch::shadowed
        bool submerged = false; ///< see MeshBatch::submerged
        bool swaying = false;   ///< see MeshBatch::swaying
    };
    struct TriangleItem {
        TextureId texture;
        float depth;
        std::uint32_t first;
        std::uint32_t count;
    };

    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec3 cameraForward{0, 0, 1};

    /// `mesh` must outlive the frame (a renderer's member).
    void AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const glm::mat4& model);
    void AddShadowCaster(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model);
    /// Unlit, blended triangles sorted with other triangle runs by `depth`.
    Vertex3D* AddTriangles(TextureId texture, std::size_t vertexCount, float depth);
    void AddWater(const WaterDraw& water) { water_.push_back(water); }
    float DepthOf(const glm::vec3& p) const { return glm::dot(p - cameraPosition, cameraForward); }

    void Reset();

private:
    friend class Renderer;
    std::vector<MeshItem> opaque_;
    std::vector<MeshItem> transparent_;
    std::vector<MeshItem> shadow_;
    std::vector<Vertex3D> vertices_;
    std::vector<TriangleItem> triangles_;
    std::vector<WaterDraw> water_;
};

} // namespace engine
