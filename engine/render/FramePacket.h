#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Per-copy data of an instanced mesh draw.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};                      ///< rgb added after lighting; w = 1 to use vertex colours
    glm::vec4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f}; ///< offset xy, scale zw
};

/// One draw call: `instanceCount` copies of a mesh from `firstInstance` of the view's instances.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::weak_ptr<const Mesh> owner; ///< lets the device notice a mesh that died
    TextureId texture;
    bool unlit = false;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    /// Shadow casters only: moved lately, so drawn every frame over the cached still ones.
    bool moving = false;
    /// False under water (the sea floor): the sea hides a shadow there, so it is not looked up.
    bool shadowed = true;
    /// Opaque only: a small thing mostly under the sea (a creature, a swimmer). Such batches come
    /// last among the opaque ones and are drawn over the water, veiled by it in its deep colour:
    /// they keep their own colours, with no shore foam or sand glow over them.
    bool submerged = false;
    /// Moving casters only: swaying or bobbing in place, their shadows drifting slowly. They get a
    /// layer of their own, drawn again only once a shadow has drifted, under what travels.
    bool swaying = false;
};

/// Unlit world-space triangles (lines, trails, sprites, billboards).
struct Vertex3D {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};
struct TriangleBatch {
    TextureId texture;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

struct WaterDraw {
    glm::mat4 model{1.0f};
    glm::vec2 size{10.0f};
    int cells = 32;
    glm::vec4 shallowColor{0.4f, 0.9f, 0.85f, 0.55f};
    glm::vec4 deepColor{0.05f, 0.35f, 0.6f, 0.9f};
    float depthRange = 3.0f; ///< water depth at which the deep colour is reached
    float waveHeight = 0.1f;
    float waveLength = 4.0f;
    float waveSpeed = 1.0f;
    float foamWidth = 0.3f;
    float sortDepth = 0.0f;
    /// The cells that can be seen: first x, first z, count x, count z (of `cells` each way).
    glm::ivec4 cellRect{0, 0, 32, 32};
    /// Pixels the water can cover: x, y from the bottom-left, width, height.
    glm::ivec4 screenRect{0};
};

/// Something moving through the water's surface, as the foam rings it: a capsule on the
/// water's plane, world x/z ends and radius.
struct FoamMover {
    glm::vec2 a{0.0f}, b{0.0f};
    float radius = 0.0f;
};

struct SunInfo {
    bool present = false;
    glm::vec3 direction{0.3f, -1.0f, 0.4f}; ///< the way the light travels
    glm::vec3 color{1.0f};
    bool shadows = false;
    float shadowStrength = 0.6f;
    float shadowSoftness = 1.0f;
    glm::mat4 lightViewProjection{1.0f}; ///< world to the shadow map's texels in use (drawing)
    glm::mat4 shadowLookup{1.0f};        ///< world to the whole map's clip space (sampling)
    glm::ivec2 shadowTexels{0};          ///< corner of the map in use, from (0, 0)
    glm::vec3 ambientSky{0.55f, 0.6f, 0.7f};
    glm::vec3 ambientGround{0.35f, 0.3f, 0.25f};
};

struct FogInfo {
    bool enabled = false;
    glm::vec3 color{0.7f, 0.8f, 0.9f};
    float start = 30.0f;
    float end = 120.0f;
};

/// Everything one camera draws this frame, culled, batched and sorted on the CPU.
struct ViewPacket {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float nearPlane = 0.3f, farPlane = 1000.0f;
    bool orthographic = false;
    glm::ivec4 viewport{0}; ///< pixels, x/y from the bottom-left
    bool clearColor = true;
    bool clearDepth = true;
    glm::vec4 background{0.0f};
    float time = 0.0f;
    SunInfo sun;
    FogInfo fog;

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent; ///< back to front
    std::vector<MeshBatch> shadowCasters;
    std::vector<WaterDraw> water;
    /// Still things under the first water's rectangle, whatever the view sees; handed over only
    /// on the view where they changed (`seaFloorVersion` moves on), for the device to bake
    /// their heights from above: the water's depth and foam are read from that.
    std::vector<MeshBatch> seaFloor;
    std::uint32_t seaFloorVersion = 0;
    /// Things moving through the first water's surface in view, nearest first (the bake holds
    /// only still ones).
    std::vector<FoamMover> foamMovers;
    std::vector<Vertex3D> triangles;
    std::vector<TriangleBatch> triangleBatches; ///< drawn after transparent meshes and water

    void Clear() {
        instances.clear();
        opaque.clear();
        transparent.clear();
        shadowCasters.clear();
        water.clear();
        seaFloor.clear();
        foamMovers.clear();
        triangles.clear();
        triangleBatches.clear();
    }
};

/// What a frame cost, counted from the packets (the null device counts the same).
struct RenderStats {
    int views = 0;
    int drawCalls = 0;
    int instances = 0;
    std::size_t triangles = 0;
    int visible = 0; ///< renderers that passed culling
    int culled = 0;
};

} // namespace engine
