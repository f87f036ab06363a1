#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// Draws packets with OpenGL 3.3 core (GLES 3.0 feature set) into the current context's
/// default framebuffer: the 3D views straight into it when single-sampled at its size, else through
/// an offscreen target scaled or resolved onto it. Water reads its depth from a
/// top-down bake of the still sea floor, made when the floor changes, with the distance to the
/// nearest still waterline beside it for the foam.
/// Shadows come in three layers, each drawn over a copy of the one below: still casters in a
/// cached map, drawn again only when they or the light's box change; swaying ones, drawn again
/// once a shadow has drifted half a texel; and those that travel, drawn whenever they move.
class GlDevice : public RenderDevice {
public:
    /// Needs a current context; null (logged) when the shaders do not build.
    static std::unique_ptr<GlDevice> Create(bool es = false);
    ~GlDevice() override;

    void BeginFrame(glm::ivec2 screenSize, glm::ivec2 sceneSize) override;
    void DrawView(const ViewPacket& view) override;
    void Draw2D(const std::vector<const DrawList2D*>& lists, glm::ivec2 screenSize) override;
    void EndFrame() override;
    Image ReadPixels() override;
    void SetAntiAliasing(bool on) override { wantSamples_ = on ? kAntiAliasingSamples : 1; }
    int Samples() const override { return std::min(wantSamples_, maxSamples_); }
    /// Off, the 3D views go through the scene target even where they could draw straight into
    /// the window (to compare the two).
    void SetDirectToWindow(bool allowed) { directAllowed_ = allowed; }
    /// Whether this frame's 3D views draw straight into the window.
    bool DrawsDirect() const { return direct_; }

    /// Samples per pixel asked for with anti-aliasing (fewer when the driver has fewer).
    static constexpr int kAntiAliasingSamples = 4;

    static constexpr int kShadowMapSize = 1024;
    /// Texels a side of the sea floor bake over the water's rectangle (heights and foam rings).
    static constexpr int kSeaFloorSize = 1024;
    /// Moving things ringed with foam in one view.
    static constexpr int kMaxFoamMovers = 16;

    /// Times each shadow layer was drawn since the device was made.
    struct ShadowDraws {
        int still = 0, swaying = 0, travelling = 0;
    };
    const ShadowDraws& ShadowLayerDraws() const { return shadowDraws_; }

private:
    GlDevice() = default;
    bool Init(bool es);
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool closed = false;           ///< back faces never show, so the shadow pass may cull them
        bool flat = false;             ///< corners shared between faces: drawn with the flat lit programs
        std::vector<MeshChunk> chunks; ///< a large mesh's parts, drawn only where in view
        // Positions only, each corner once: what the shadow pass draws.
        GLuint shadowVao = 0, shadowVbo = 0, shadowIbo = 0;
        GLsizei shadowIndexCount = 0;
    };
    void DeleteMesh(GpuMesh& g);
    GpuMesh* MeshFor(const MeshBatch& batch);
    GpuMesh& WaterGrid(glm::ivec2 cells);
    GLuint TextureFor(TextureId id);
    void EnsureTargets(glm::ivec2 size, int samples);
    void DeleteTargets();
    /// `sea`: the batches swim in it and veil themselves with its colour.
    void DrawLit(const std::vector<MeshBatch>& batches, const ViewPacket& v, const glm::mat4& viewProjection,
                 const WaterDraw* sea = nullptr);
    void SetSea(GlProgram& p, const ViewPacket& v, const WaterDraw* sea);
    void DrawMeshes(const std::vector<MeshBatch>& batches, GlProgram& program, bool lit, bool positionsOnly = false);
    void SetLighting(GlProgram& p, const ViewPacket& v, const glm::mat4& viewProjection);
    // A map of moving casters over a copy of the map below it, and what it holds now.
    struct ShadowKey {
        const Mesh* mesh;
        std::uint32_t count;
    };
    struct MovingLayer {
        GLuint fbo = 0, map = 0;
        bool valid = false;
        glm::mat4 viewProjection{0.0f};
        std::vector<ShadowKey> keys;
        std::vector<glm::mat4> models;
    };
    void ShadowPass(const ViewPacket& v);
    bool StillMapCurrent(const ViewPacket& v, const std::vector<MeshBatch>& casters);
    bool MovingMapCurrent(const MovingLayer& layer, const ViewPacket& v, const std::vector<MeshBatch>& casters) const;
    void KeepMovingCasters(MovingLayer& layer, const ViewPacket& v, const std::vector<MeshBatch>& casters);
    /// Brings `layer` up to date over the map in `belowFbo`; false when it had to be drawn again.
    bool DrawMovingLayer(MovingLayer& layer, const std::vector<MeshBatch>& casters, const ViewPacket& v,
                         GLuint belowFbo, bool belowKept, glm::ivec2 used);
    void DrawCasters(const std::vector<MeshBatch>& casters, const glm::mat4& lightViewProjection);
    void WaterPass(const ViewPacket& v, const glm::mat4& viewProjection);
    void BakeSeaFloor(const ViewPacket& v);
    void FoamMoverPass(const ViewPacket& v, const glm::mat4& viewProjection);
    void BakeFoamRings(const ViewPacket& v, const glm::mat4& toLocal, glm::vec2 size);

    GlProgram lit_, litPlain_, litUnshadowed_, litPlainUnshadowed_, shadow_, unlit_, water_, overlay_, floorHeight_,
        foamRing_, foamMover_;
    /// For shared-corner meshes, by kFlatPlain | kFlatUnshadowed | kFlatSea.
    GlProgram litFlat_[8];
    static constexpr int kFlatPlain = 1, kFlatUnshadowed = 2, kFlatSea = 4;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<int, GpuMesh> waterGrids_; ///< by cells x * 4096 + cells z
    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t version = 0;
    };
    std::unordered_map<std::uint32_t, GpuTexture> textures_;
    GLuint white_ = 0;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint triVao_ = 0, triVbo_ = 0;
    std::size_t triCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint moverVao_ = 0, moverVbo_ = 0;
    std::vector<float> moverVertices_;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    // Multisampled views resolve here before the picture is scaled to the screen.
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    int wantSamples_ = 1, samples_ = 1, maxSamples_ = 1;
    bool windowDepth_ = false; ///< the window has a depth buffer, so views may draw straight into it
    bool direct_ = false;      ///< this frame's views draw into the window (no scene target)
    bool directAllowed_ = true;
    GLuint floorFbo_ = 0, floorMap_ = 0;
    std::uint32_t floorVersion_ = 0;
    glm::mat4 floorProjection_{1.0f}; ///< world to the bake's clip space
    float floorRange_ = 1.0f;         ///< metres from the bake's top to its bottom
    float ringReach_ = 1.0f;          ///< metres of the bake's foam ring distance at 1
    bool es_ = false;
    GLuint stillFbo_ = 0, stillMap_ = 0;
    GLuint shadowSample_ = 0; ///< the map lookups read this frame
    // What the still map holds now, to skip drawing it again.
    bool shadowValid_ = false;
    glm::mat4 shadowViewProjection_{0.0f};
    std::vector<ShadowKey> shadowBatches_;
    std::vector<std::weak_ptr<const Mesh>> shadowOwners_;
    std::vector<glm::mat4> shadowModels_;
    MovingLayer swayLayer_;   ///< over the still map; made when something first sways
    MovingLayer movingLayer_; ///< what travels, over the swaying layer or the still map
    ShadowDraws shadowDraws_;
    std::vector<MeshBatch> litRun_, aboveRun_, submergedRun_;
    // While DrawLit runs: the view its chunked meshes are culled against.
    const ViewPacket* litView_ = nullptr;
    glm::mat4 litViewProjection_{1.0f};
    /// Meshes with more triangles than two chunks of this are chunked.
    static constexpr std::size_t kChunkTriangles = 384;
    std::vector<MeshBatch> stillCasters_, swayCasters_, movingCasters_, closedCasters_, openCasters_;
    glm::ivec2 targetSize_{0};
    glm::ivec2 screen_{0};
    int frame_ = 0;
    unsigned linkedAtRelease_ = 0;
};

} // namespace engine
