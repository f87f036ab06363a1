/*
 * Draws a frame with OpenGL from prepared view packets and 2D lists. After Create, a frame runs
 * BeginFrame, DrawView for each view, Draw2D and EndFrame; ReadPixels copies the finished window
 * back. DrawView uploads the view's instances first, because the shadow maps, the sea floor bake
 * and the lit passes draw their copies from that one buffer. Meshes, textures and water grids go
 * to the GPU when first needed and are then found in maps. Still shadows, moving shadows and the
 * sea floor are kept between frames and redrawn when their recorded inputs change. The passes
 * share GL state, so their order matters.
 */
#include "engine/render/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/FlatCorners.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/MeshTopology.h"
#include "engine/render/ViewGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {

// Describes one vertex attribute of the bound vertex array. glVertexAttribPointer records
// whichever GL_ARRAY_BUFFER is bound at that moment, so bind both the vertex array and its buffer
// before calling this. offset is a byte position inside the buffer, passed through a pointer type
// because the GL call asks for one.
void Attrib(GLuint index, GLint size, GLenum type, GLsizei stride, std::size_t offset, bool normalized = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

/// `compare`: a shadow map, 16 bits deep (half the memory; the light's box is shallow enough).
/// Otherwise a copy of the scene's 24-bit depth, which a blit needs in the same format.
GLuint MakeDepthTexture(glm::ivec2 size, bool compare) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, compare ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, size.x, size.y, 0,
                 GL_DEPTH_COMPONENT, compare ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    // GL's default minifying filter expects mipmaps, and this texture has a single level, so
    // leaving the default would make it incomplete. With the compare mode below, linear filtering
    // blends the results of neighbouring depth tests and softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (compare) {
        // Sampling then returns a test result instead of a depth: 1 where the reference is at or
        // nearer than the stored depth, 0 where it lies behind. A shader has to read such a map
        // through a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return t;
}

/// A software driver's shader compiler is a large library whose code runs while shaders and
/// their variants build, at start and when something new is first drawn, and not in steady play.
/// Its code pages, read-only and backed by the file, are handed back after such a burst (they
/// stay in the page cache and come back on demand if the compiler runs again), and so is the
/// heap its scratch memory took.
void ReleaseCompilerCode() {
#ifdef __linux__
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // "start-end perms offset dev inode path"
        if (line.find(" r-xp ") == std::string::npos || line.find("/libLLVM") == std::string::npos) continue;
        // The address field comes first, so the first dash and the first space bound its two
        // numbers. "7f10a000-7f10c000 r-xp ..." gives 0x7f10a000 and 0x7f10c000, a range of 0x2000
        // or 8192 bytes. A first dash beyond the first space would belong to a later field, and
        // such a line is skipped.
        std::size_t dash = line.find('-'), space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
        const auto start = std::stoull(line.substr(0, dash), nullptr, 16);
        const auto end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
        madvise(reinterpret_cast<void*>(start), std::size_t(end - start), MADV_DONTNEED);
    }
#endif
#ifdef __GLIBC__
    // Building frees large scratch memory inside the heap, where the allocator keeps it.
    malloc_trim(0);
#endif
}

// Creates a square depth map and a framebuffer that draws into it, and leaves that framebuffer
// bound. On failure both objects are deleted and both handles are set to 0, so a caller can test
// the handle to see whether the target exists and may try again later.
bool MakeShadowTarget(GLuint& fbo, GLuint& map) {
    map = MakeDepthTexture({GlDevice::kShadowMapSize, GlDevice::kShadowMapSize}, true);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    // There is no colour attachment, so drawing and reading of colour are both switched off;
    // otherwise some drivers report the framebuffer as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("GL: shadow map target incomplete");
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &map);
    fbo = map = 0;
    return false;
}

// Sets a matrix on the program in use, so p.Use() has to come first. glm stores matrices by column
// as GL does, hence no transpose.
void SetMat4(GlProgram& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace

// Returns null when Init fails. The half-built device is then destroyed on the way out, which
// frees what it had made so far; the GL delete calls ignore handles that are 0.
std::unique_ptr<GlDevice> GlDevice::Create(bool es) {
    std::unique_ptr<GlDevice> d(new GlDevice());
    if (!d->Init(es)) return nullptr;
    return d;
}

// Builds the two programs needed at once, queues the others, then makes the shared buffers, the
// shadow targets and the fallback texture. It needs a current GL context. A false return means the
// device cannot be used: one of the first programs failed to build or a shadow target was
// incomplete.
bool GlDevice::Init(bool es) {
    es_ = es;
    std::string litFragment = std::string(shaders::kLightingCommon) + shaders::kLitFragment;
    // The variants' defines go to both stages: the vertex stage folds the light per corner.
    const std::string plain = "#define NO_TEXTURE\n", unshadowed = "#define NO_SHADOW\n";
    auto lit = [&](const std::string& defines) {
        return std::pair{defines + shaders::kLitVertexInputs + shaders::kLitVertex, defines + litFragment};
    };
    // Every frame draws with these two, so a driver that cannot build our shaders is found out
    // here; the other variants are built when something first draws with them.
    const std::string flatFragment = std::string(shaders::kLightingCommon) + shaders::kLitFlatFragment;
    // kind is a set of bit flags, each adding one define. kFlatPlain with kFlatUnshadowed, for
    // example, puts NO_TEXTURE and NO_SHADOW in front of both stages. DrawLit forms the same
    // number to pick the program, so the flags and this table have to change together.
    auto flat = [&](int kind) {
        std::string defines = (kind & kFlatPlain ? plain : "") + (kind & kFlatUnshadowed ? unshadowed : "") +
                              (kind & kFlatSea ? "#define SEA\n" : "");
        return std::pair{defines + shaders::kLitVertexInputs + shaders::kLitFlatVertex, defines + flatFragment};
    };
    auto [plainVertex, plainFragment] = flat(kFlatPlain);
    if (!overlay_.Build("screen", shaders::kScreenVertex, shaders::kScreenFragment, es) ||
        !litFlat_[kFlatPlain].Build("lit flat plain", plainVertex, plainFragment, es))
        return false;
    auto later = [&](GlProgram& p, const char* name, std::pair<std::string, std::string> sources) {
        p.BuildLater(name, std::move(sources.first), std::move(sources.second), es);
    };
    later(lit_, "lit", lit(""));
    later(litPlain_, "lit plain", lit(plain));
    later(litUnshadowed_, "lit unshadowed", lit(unshadowed));
    later(litPlainUnshadowed_, "lit plain unshadowed", lit(plain + unshadowed));
    // Covers the eight combinations of three flags. kFlatPlain alone is left out because it was
    // already built above.
    for (int kind = 0; kind < 8; ++kind)
        if (kind != kFlatPlain) later(litFlat_[kind], "lit flat", flat(kind));
    later(shadow_, "shadow", {shaders::kShadowVertex, shaders::kShadowFragment});
    later(unlit_, "unlit", {shaders::kUnlitVertex, shaders::kUnlitFragment});
    later(floorHeight_, "sea floor", {shaders::kSeaFloorVertex, shaders::kSeaFloorFragment});
    later(foamRing_, "foam ring", {shaders::kFoamRingVertex, shaders::kFoamRingFragment});
    later(foamMover_, "foam mover", {shaders::kFoamMoverVertex, shaders::kFoamMoverFragment});
    later(water_, "water", {shaders::kWaterVertex, std::string(shaders::kLightingCommon) + shaders::kWaterFragment});

    // One white pixel stands in for a missing texture: multiplying by white leaves the vertex
    // colours as they are, so the same program serves batches with and without an image.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceVbo_);

    // A vertex array for loose 3D triangles and one for the overlay. The attribute layout is
    // recorded once here; DrawView and Draw2D only refill the buffers, which keep the same names
    // and so stay attached to these arrays.
    glGenVertexArrays(1, &triVao_);
    glGenBuffers(1, &triVbo_);
    glBindVertexArray(triVao_);
    glBindBuffer(GL_ARRAY_BUFFER, triVbo_);
    Attrib(0, 3, GL_FLOAT, sizeof(Vertex3D), offsetof(Vertex3D, position));
    Attrib(1, 2, GL_FLOAT, sizeof(Vertex3D), offsetof(Vertex3D, uv));
    Attrib(2, 4, GL_FLOAT, sizeof(Vertex3D), offsetof(Vertex3D, color));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The index buffer binding belongs to the vertex array, so it has to be bound while uiVao_ is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    Attrib(0, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, position));
    Attrib(1, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    Attrib(2, 4, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, color));
    glBindVertexArray(0);

    if (!MakeShadowTarget(movingLayer_.fbo, movingLayer_.map) || !MakeShadowTarget(stillFbo_, stillMap_)) return false;
    // Gives the lighting a real depth texture to bind in views drawn before any shadow pass has
    // run.
    shadowSample_ = stillMap_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0;
    // The query reads the bound framebuffer, so the window's, number 0, is bound just before. A
    // window without a depth buffer can't take 3D views directly, and EnsureTargets then keeps a
    // separate target.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    windowDepth_ = depthBits > 0;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples_ = std::max(1, int(maxSamples));
    // Once a lower render scale is picked the picture is stretched to the window, a blit a
    // software driver builds a shader for on first use: build it now, before the compiler's
    // code is released, rather than with the compiler back in memory at the change. Whatever
    // lands on the window is covered by the first frame.
    GLuint warmColor = 0, warmFbo = 0;
    glGenRenderbuffers(1, &warmColor);
    glBindRenderbuffer(GL_RENDERBUFFER, warmColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 3, 3); // not a power of two, as scenes are
    glGenFramebuffers(1, &warmFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, warmFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warmColor);
    // Rebinds the draw side alone: the small framebuffer stays bound for reading. Going from 3x3
    // to 5x5 makes this a scaling blit with linear filtering, the same kind Draw2D uses.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, 3, 3, 0, 0, 5, 5, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &warmFbo);
    glDeleteRenderbuffers(1, &warmColor);
    // Most of the compiler's pages were touched by its start-up alone, when the driver loaded.
    ReleaseCompilerCode();
    return true;
}

// Frees the GL objects of a mesh but leaves the record and its handles alone, so the caller has to
// erase the entry or let it go right after. Handles that are 0 are ignored by GL.
void GlDevice::DeleteMesh(GpuMesh& g) {
    GLuint vaos[] = {g.vao, g.shadowVao};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[] = {g.vbo, g.ibo, g.shadowVbo, g.shadowIbo};
    glDeleteBuffers(4, buffers);
}

// Frees the GL objects held by the caches and the device, so the context must still be current
// here. Things made on first use, such as the sway layer, the mover buffers and the sea floor map,
// may still be 0, which the delete calls accept.
GlDevice::~GlDevice() {
    for (auto& [k, m] : meshes_)
        DeleteMesh(m);
    for (auto& [k, m] : waterGrids_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    GLuint buffers[] = {instanceVbo_, triVbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {triVao_, uiVao_, moverVao_};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(1, &moverVbo_);
    DeleteTargets();
    GLuint fbos[] = {movingLayer_.fbo, swayLayer_.fbo, stillFbo_, floorFbo_};
    glDeleteFramebuffers(4, fbos);
    GLuint texs[] = {movingLayer_.map, swayLayer_.map, stillMap_, floorMap_};
    glDeleteTextures(4, texs);
}

// Zeroes the handles after deleting them, which makes a second call harmless. It also matters for
// drawing: binding sceneFbo_ when it is 0 binds the window itself, and that is how the direct mode
// works without a separate path in the passes.
void GlDevice::DeleteTargets() {
    GLuint fbos[] = {sceneFbo_, resolveFbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint buffers[] = {sceneColor_, sceneDepth_, resolveColor_};
    glDeleteRenderbuffers(3, buffers);
    sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = 0;
}

// Keeps the scene target matched to the wanted size and sample count, and rebuilds it only when
// one of them or the direct mode changes. BeginFrame sets screen_ before the call, since the
// direct test compares against it.
void GlDevice::EnsureTargets(glm::ivec2 size, int samples) {
    // Single-sampled at the window's own size, the 3D views draw straight into it: nothing
    // reads their depth after, so a target and the copy to the window would be spent for nothing.
    const bool direct = directAllowed_ && windowDepth_ && samples == 1 && size == screen_;
    if (size == targetSize_ && samples == samples_ && direct == direct_ && (sceneFbo_ || direct)) return;
    DeleteTargets();
    targetSize_ = size;
    samples_ = samples;
    direct_ = direct;
    if (direct) return;
    // Zero samples asks GL for ordinary single-sampled storage, so one call serves both cases.
    // Colour and depth need the same count, or the framebuffer is incomplete.
    const GLsizei n = samples > 1 ? samples : 0;
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: scene target incomplete");

    if (samples > 1) {
        // A multisampled picture cannot be scaled while it resolves: resolve at its own size.
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL: resolve target incomplete");
    }
}

// Returns the GPU copy of a batch's mesh, uploading it at first sight. The map is keyed by
// address, so the stored weak owner also has to match: two owners are the same when neither is
// ordered before the other. Uploading binds other vertex arrays and ends with none bound, so call
// this before binding the one to draw.
GlDevice::GpuMesh* GlDevice::MeshFor(const MeshBatch& batch) {
    auto it = meshes_.find(batch.mesh);
    if (it != meshes_.end()) {
        // Same address but another mesh (the old one died): upload again.
        if (!it->second.owner.owner_before(batch.owner) && !batch.owner.owner_before(it->second.owner) &&
            !it->second.owner.expired())
            return &it->second;
        DeleteMesh(it->second);
        meshes_.erase(it);
    }
    const Mesh& mesh = *batch.mesh;
    GpuMesh g;
    g.owner = batch.owner;
    g.closed = IsClosedSurface(mesh);
    // The vertex stage and triangle set-up run on the caller's thread under a software driver:
    // faceted meshes go up with their corners shared, a third of the vertices to shade.
    const Mesh* lit = &mesh;
    Mesh chunked;
    // Only meshes of more than two chunks' worth of triangles are split, since culling parts of a
    // smaller one would save little. ChunkTriangles is given a copy, which leaves the caller's
    // mesh untouched. If it returns no chunks, the original is uploaded and drawn whole.
    if (mesh.TriangleCount() > 2 * kChunkTriangles) {
        chunked = mesh;
        g.chunks = ChunkTriangles(chunked, kChunkTriangles);
        if (!g.chunks.empty()) lit = &chunked;
    }
    // The chunks' index ranges were taken before this step but are used on the index buffer made
    // after it. Sharing corners therefore has to keep the order of the triangles and three indices
    // for each, or the ranges would select the wrong triangles.
    std::optional<FlatCornerMesh> shared = ShareFlatCorners(*lit);
    g.flat = shared.has_value();
    const std::vector<MeshVertex>& vertices = g.flat ? shared->vertices : lit->vertices;
    const std::vector<std::uint32_t>& indices = g.flat ? shared->indices : lit->indices;
    g.indexCount = GLsizei(indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    Attrib(0, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attrib(1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attrib(2, 4, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, color));
    Attrib(3, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // Locations 4 to 7 take the four columns of the instance's model matrix, 8 its colour, 9 its
    // emission and 10 its texture transform. A divisor of 1 moves them on once per copy rather
    // than once per vertex. Their pointers are left to DrawMeshes, as they depend on each batch's
    // first instance.
    for (GLuint i = 4; i <= 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }

    // A second, lighter copy for the passes that need nothing but positions: corners that differed
    // only in normal, colour or uv can become one vertex. It is made from the original mesh, so it
    // has no chunks and is drawn whole.
    PositionMesh positions = SharePositions(mesh);
    g.shadowIndexCount = GLsizei(positions.indices.size());
    glGenVertexArrays(1, &g.shadowVao);
    glGenBuffers(1, &g.shadowVbo);
    glGenBuffers(1, &g.shadowIbo);
    glBindVertexArray(g.shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.positions.size() * sizeof(glm::vec3)),
                 positions.positions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.shadowIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(positions.indices.size() * sizeof(std::uint32_t)),
                 positions.indices.data(), GL_STATIC_DRAW);
    Attrib(0, 3, GL_FLOAT, sizeof(glm::vec3), 0);
    for (GLuint i = 4; i <= 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return &(meshes_[batch.mesh] = g);
}

// Returns a flat grid of the given cell counts, one per size, built on first request. Distinct
// sizes get distinct keys while cells.y stays below 4096.
GlDevice::GpuMesh& GlDevice::WaterGrid(glm::ivec2 cells) {
    // Whole cell coordinates; the shader moves the grid onto the cells in view.
    int key = cells.x * 4096 + cells.y;
    auto it = waterGrids_.find(key);
    if (it != waterGrids_.end()) return it->second;
    std::vector<glm::vec3> pts;
    std::vector<std::uint32_t> idx;
    for (int j = 0; j <= cells.y; ++j)
        for (int i = 0; i <= cells.x; ++i)
            pts.push_back({float(i), 0.0f, float(j)});
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i) {
            // Points lie in rows of cells.x + 1. For an 8 by 8 grid, 81 points, the first cell has
            // a = 0, b = 1, c = 9 and d = 10, giving triangles 0-9-10 and 0-10-1; the 64 cells
            // make 384 indices.
            std::uint32_t a = std::uint32_t(j * (cells.x + 1) + i), b = a + 1, c = a + std::uint32_t(cells.x) + 1,
                          d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    GpuMesh g;
    g.indexCount = GLsizei(idx.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pts.size() * sizeof(glm::vec3)), pts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    Attrib(0, 3, GL_FLOAT, sizeof(glm::vec3), 0);
    glBindVertexArray(0);
    return waterGrids_[key] = g;
}

// Returns the GL texture for an id, uploading it again when the store's version has moved on. No
// id, no image or an image without width gives the white pixel instead. An upload binds the
// texture on the active unit, so callers keep unit 0 active; otherwise it would replace a map
// bound on another one.
GLuint GlDevice::TextureFor(TextureId id) {
    if (!id) return white_;
    const TextureStore& store = TextureStore::Instance();
    const Image* img = store.Get(id);
    if (!img || img->width <= 0) return white_;
    GpuTexture& t = textures_[id.id];
    std::uint32_t version = store.Version(id);
    if (t.id && t.version == version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    t.version = version;
    glBindTexture(GL_TEXTURE_2D, t.id);
    // GL expects rows to start on 4-byte boundaries by default. A glyph image 5 pixels wide has
    // rows of 5 bytes, which GL would otherwise read as 8, slanting the picture and running past
    // its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Glyph atlases keep one byte a pixel on the GPU as well; the sampler sees white with that alpha.
    const bool whiteAlpha = img->format == Image::Format::WhiteAlpha8;
    if (whiteAlpha)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img->width, img->height, 0, GL_RED, GL_UNSIGNED_BYTE, img->rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img->rgba.data());
    // Set for both formats, because an image may change format between versions under the same GL
    // name: a normal image has to undo the white-and-alpha mapping. The loop relies on the four
    // swizzle parameters being consecutive GL constants, from R to A.
    const GLint swizzle[4] = {whiteAlpha ? GL_ONE : GL_RED, whiteAlpha ? GL_ONE : GL_GREEN,
                              whiteAlpha ? GL_ONE : GL_BLUE, whiteAlpha ? GL_RED : GL_ALPHA};
    for (int c = 0; c < 4; ++c)
        glTexParameteri(GL_TEXTURE_2D, GLenum(GL_TEXTURE_SWIZZLE_R + c), swizzle[c]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Comes after the last use of img, so nothing here depends on what the store does with the
    // pixels once it has been told of the upload.
    TextureStore::Instance().Uploaded(id);
    return t.id;
}

// Starts a frame: clamps the scene size between 1x1 and the window's size, so the scene is never
// larger than the window, then prepares and clears the target. A minimised window of size 0 counts
// as 1x1, which keeps the storage sizes valid.
void GlDevice::BeginFrame(glm::ivec2 screenSize, glm::ivec2 sceneSize) {
    screen_ = glm::max(screenSize, glm::ivec2(1));
    EnsureTargets(glm::clamp(sceneSize, glm::ivec2(1), screen_), std::min(wantSamples_, maxSamples_));
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // Clears obey the scissor rectangle and the depth mask, so both are reset first; a leftover
    // from an earlier pass would leave part of the last picture or its depths in place.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetSize_.x, targetSize_.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++frame_;
}

// Makes p current and sets the camera, sun, shadow and fog values. Uniforms stay with their
// program, so once per view is enough for each. Run it after ShadowPass, which chooses the map in
// shadowSample_. It leaves texture unit 0 active, as the later TextureFor calls need.
void GlDevice::SetLighting(GlProgram& p, const ViewPacket& v, const glm::mat4& viewProjection) {
    p.Use();
    SetMat4(p, "uViewProjection", viewProjection);
    SetMat4(p, "uLightViewProjection", v.sun.shadowLookup);
    // The share of the map that is in use, since the light's box may fill only a corner of it: a
    // box using half the texels in each direction gives a bound of 0.5.
    glm::vec2 bound = glm::vec2(v.sun.shadowTexels) / float(kShadowMapSize);
    glUniform2f(p.Uniform("uShadowBound"), bound.x, bound.y);
    // Without a sun the direct light is black and both ambient colours are 1, so surfaces show
    // their plain vertex colours. The upward vector just keeps the direction a valid unit vector.
    glm::vec3 toward = v.sun.present ? -v.sun.direction : glm::vec3(0, 1, 0);
    glm::vec3 sunColor = v.sun.present ? v.sun.color : glm::vec3(0.0f);
    glm::vec3 sky = v.sun.present ? v.sun.ambientSky : glm::vec3(1.0f);
    glm::vec3 ground = v.sun.present ? v.sun.ambientGround : glm::vec3(1.0f);
    glUniform3fv(p.Uniform("uSunToward"), 1, glm::value_ptr(toward));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
    glUniform1f(p.Uniform("uShadowOn"), v.sun.present && v.sun.shadows ? 1.0f : 0.0f);
    glUniform1f(p.Uniform("uShadowStrength"), v.sun.shadowStrength);
    glUniform1f(p.Uniform("uShadowSoftness"), v.sun.shadowSoftness);
    glUniform2f(p.Uniform("uShadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    glUniform4f(p.Uniform("uFog"), v.fog.start, v.fog.end, v.fog.enabled ? 1.0f : 0.0f, 0.0f);
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(v.fog.color));
    glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(v.cameraPosition));
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glUniform1i(p.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowSample_);
    glActiveTexture(GL_TEXTURE0);
}

// Draws batches in the order given, split into runs of neighbours that use the same program.
// Batches that need programs A, A, B, A make three runs: they are not sorted, since order matters
// for transparent ones. Passing sea draws them tinted as seen through that water.
void GlDevice::DrawLit(const std::vector<MeshBatch>& batches, const ViewPacket& v, const glm::mat4& viewProjection,
                       const WaterDraw* sea) {
    // Untextured batches (most of ours: vertex colours) skip the texture lookup, and those the
    // shadow cannot reach (no sun shadow, under the sea) the shadow lookup.
    // Shared-corner meshes take the flat programs (the sea's veil only in its own variant);
    // the faceted rest the blended ones.
    const bool sunShadows = v.sun.present && v.sun.shadows;
    // The first four follow the flag values, so this order relies on kFlatPlain being 1 and
    // kFlatUnshadowed being 2. The flat programs follow from index 4: a shared-corner batch with
    // no texture, in shadow and under the sea gets 4 + 1 + 4 = 9, which is litFlat_[5].
    GlProgram* programs[12] = {&lit_, &litPlain_, &litUnshadowed_, &litPlainUnshadowed_};
    for (int k = 0; k < 8; ++k)
        programs[4 + k] = &litFlat_[k];
    bool ready[12] = {};
    auto variant = [&](const MeshBatch& b) {
        const int kind = (!b.texture ? kFlatPlain : 0) + (sunShadows && b.shadowed ? 0 : kFlatUnshadowed);
        const GpuMesh* g = MeshFor(b);
        return g && g->flat ? 4 + kind + (sea ? kFlatSea : 0) : kind;
    };
    GlProgram* current = nullptr;
    for (std::size_t i = 0; i < batches.size();) {
        const int kind = variant(batches[i]);
        std::size_t j = i;
        while (j < batches.size() && variant(batches[j]) == kind)
            ++j;
        GlProgram& p = *programs[kind];
        // A program's first run sets its lighting, which also makes it current. Later runs only
        // switch back to it, as it still holds this view's values.
        if (!ready[kind]) {
            SetLighting(p, v, viewProjection);
            ready[kind] = true;
        } else if (&p != current) {
            p.Use();
        }
        current = &p;
        // The blended programs have one variant for both cases, so their sea value has to be
        // written even without a sea: a value left by the submerged batches would tint everything
        // drawn after. Flat programs need it only in their sea variant.
        if (kind < 4 || sea) SetSea(p, v, sea);
        litRun_.assign(batches.begin() + std::ptrdiff_t(i), batches.begin() + std::ptrdiff_t(j));
        // Lends the view to DrawMeshes for the length of the call, which is what allows it to cull
        // chunks. It is cleared after, so no pointer to a packet outlives its draw.
        litView_ = &v;
        litViewProjection_ = viewProjection;
        DrawMeshes(litRun_, p, true);
        litView_ = nullptr;
        i = j;
    }
}

// Sets the water level, the depth range and both opacities, or zeros when there is no sea. The
// program has to be in use already.
void GlDevice::SetSea(GlProgram& p, const ViewPacket& v, const WaterDraw* sea) {
    if (!sea) {
        glUniform4f(p.Uniform("uSea"), 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The deep colour lit as the calm surface is (facing up), as the water pass lights it.
    const glm::vec3 toward = v.sun.present ? -v.sun.direction : glm::vec3(0, 1, 0);
    // With a sky of 0.3, a sun colour of 1.0 and a sun whose upward part is 0.6, the light is 0.3
    // + 0.6 = 0.9, so a deep colour of 0.5 is passed as 0.45. A sun below the horizon adds nothing
    // rather than subtracting.
    const glm::vec3 light = (v.sun.present ? v.sun.ambientSky : glm::vec3(1.0f)) +
                            (v.sun.present ? v.sun.color : glm::vec3(0.0f)) * std::max(toward.y, 0.0f);
    const glm::vec3 colour = glm::vec3(sea->deepColor) * light;
    glUniform4f(p.Uniform("uSea"), sea->model[3].y, sea->depthRange, sea->shallowColor.a, sea->deepColor.a);
    glUniform3fv(p.Uniform("uSeaColor"), 1, glm::value_ptr(colour));
}

// Draws batches with a program the caller has made current, reading the copies from instanceVbo_,
// which DrawView must have filled for this same view. positionsOnly uses the light mesh copy and
// just the model matrix; lit adds the texture and the unlit switch.
void GlDevice::DrawMeshes(const std::vector<MeshBatch>& batches, GlProgram& program, bool lit, bool positionsOnly) {
    GLint unlitLoc = lit ? program.Uniform("uUnlit") : -1;
    for (const MeshBatch& b : batches) {
        GpuMesh* g = MeshFor(b);
        if (!g || b.instanceCount == 0) continue;
        glBindVertexArray(positionsOnly ? g->shadowVao : g->vao);
        // The attribute pointers below record the buffer bound now, and MeshFor may have bound
        // another one while uploading. The index buffer needs no such care, as it comes with the
        // vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // No base instance in GLES 3.0: point the per-copy attributes at this batch's range.
        std::size_t base = std::size_t(b.firstInstance) * sizeof(InstanceData);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
        if (positionsOnly) {
            glDrawElementsInstanced(GL_TRIANGLES, g->shadowIndexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(b.instanceCount));
            continue;
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, uvTransform)));
        if (lit) {
            glUniform1f(unlitLoc, b.unlit ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        }
        // Chunk culling needs the view lent by DrawLit and a single copy: several copies in one
        // call would each see different chunks.
        if (!lit || !litView_ || g->chunks.empty() || b.instanceCount != 1) {
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
            continue;
        }
        // A large mesh seen in part (the ground): only its chunks in view, neighbours in one call.
        const Frustum view(litViewProjection_ * litView_->instances[b.firstInstance].model);
        const std::vector<MeshChunk>& chunks = g->chunks;
        for (std::size_t k = 0; k < chunks.size();) {
            if (!view.Intersects(chunks[k].bounds)) {
                ++k;
                continue;
            }
            const std::uint32_t first = chunks[k].firstIndex;
            std::uint32_t count = 0;
            // Joins chunks next to each other in the index buffer into one call. Given four chunks
            // of 300 indices with 0, 1 and 3 in view, the first call draws 600 indices from index
            // 0, the second 300 from index 900, byte offset 3600.
            for (; k < chunks.size() && view.Intersects(chunks[k].bounds); ++k)
                count += chunks[k].indexCount;
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(std::size_t(first) * sizeof(std::uint32_t)), 1);
        }
    }
    glBindVertexArray(0);
}

// Compares the casters with those recorded when the layer was last drawn, and changes nothing.
// Since the record isn't updated on a match, small moves add up: a shadow drifting 0.2 texels a
// frame is at 0.4 after two frames and forces a redraw at 0.6 on the third.
bool GlDevice::MovingMapCurrent(const MovingLayer& layer, const ViewPacket& v,
                                const std::vector<MeshBatch>& casters) const {
    // Swaying trees and bobbing floats move their shadows by a fraction of a texel a frame:
    // the map drawn last stands until some caster's shadow has moved half a texel from it.
    bool same = layer.valid && v.sun.lightViewProjection == layer.viewProjection && layer.keys.size() == casters.size();
    std::size_t n = 0;
    for (std::size_t i = 0; same && i < casters.size(); ++i) {
        same = layer.keys[i].mesh == casters[i].mesh && layer.keys[i].count == casters[i].instanceCount;
        n += casters[i].instanceCount;
    }
    // Makes sure the stored list has one model matrix for each copy, so the running index k below
    // can't go past its end.
    same = same && n == layer.models.size();
    // The light's clip space spans the texels in use; the shift across the light is what moves a shadow.
    glm::mat3 toTexels = glm::mat3(v.sun.lightViewProjection);
    // Clip space is 2 units wide, hence the half. With 1000 texels in use, one clip unit is 500
    // texels, so a shift of 0.001 is already the half texel that counts as moved. Depth is zeroed,
    // and the translation is dropped with the fourth column, as it cancels out of a shift.
    const glm::vec2 perUnit = 0.5f * glm::vec2(v.sun.shadowTexels);
    for (int c = 0; c < 3; ++c)
        toTexels[c] = glm::vec3(toTexels[c].x * perUnit.x, toTexels[c].y * perUnit.y, 0.0f);
    for (std::size_t i = 0, k = 0; same && i < casters.size(); ++i) {
        const MeshBatch& b = casters[i];
        for (std::uint32_t j = 0; same && j < b.instanceCount; ++j, ++k)
            same =
                FarthestShift(v.instances[b.firstInstance + j].model, layer.models[k], b.mesh->bounds, toTexels) < 0.5f;
    }
    return same;
}

// Records what is about to be drawn, one matrix per copy in batch order without gaps.
// MovingMapCurrent walks its casters in the same order, so the two have to stay alike.
void GlDevice::KeepMovingCasters(MovingLayer& layer, const ViewPacket& v, const std::vector<MeshBatch>& casters) {
    layer.valid = true;
    layer.viewProjection = v.sun.lightViewProjection;
    layer.keys.clear();
    layer.models.clear();
    for (const MeshBatch& b : casters) {
        layer.keys.push_back({b.mesh, b.instanceCount});
        for (std::uint32_t j = 0; j < b.instanceCount; ++j)
            layer.models.push_back(v.instances[b.firstInstance + j].model);
    }
}

// Tests and records in one step. When anything differs it stores the new casters and returns
// false, so the caller has to redraw the still map at once: the next call would report it as
// current. Matrices are compared exactly here, with no half-texel allowance.
bool GlDevice::StillMapCurrent(const ViewPacket& v, const std::vector<MeshBatch>& casters) {
    bool same =
        shadowValid_ && v.sun.lightViewProjection == shadowViewProjection_ && shadowBatches_.size() == casters.size();
    for (std::size_t i = 0; same && i < casters.size(); ++i) {
        const MeshBatch& b = casters[i];
        const std::weak_ptr<const Mesh>& o = shadowOwners_[i];
        // An address alone could belong to a new mesh placed where a dead one was, so the owner
        // has to be the same and still alive.
        same = shadowBatches_[i].mesh == b.mesh && shadowBatches_[i].count == b.instanceCount &&
               !o.owner_before(b.owner) && !b.owner.owner_before(o) && !o.expired();
    }
    std::size_t n = 0;
    for (const MeshBatch& b : casters)
        n += b.instanceCount;
    same = same && n == shadowModels_.size();
    for (std::size_t i = 0, k = 0; same && i < casters.size(); ++i) {
        const MeshBatch& b = casters[i];
        for (std::uint32_t j = 0; same && j < b.instanceCount; ++j, ++k)
            same = v.instances[b.firstInstance + j].model == shadowModels_[k];
    }
    if (same) return true;
    shadowValid_ = true;
    shadowViewProjection_ = v.sun.lightViewProjection;
    shadowBatches_.clear();
    shadowOwners_.clear();
    shadowModels_.clear();
    for (const MeshBatch& b : casters) {
        shadowBatches_.push_back({b.mesh, b.instanceCount});
        shadowOwners_.push_back(b.owner);
        for (std::uint32_t j = 0; j < b.instanceCount; ++j)
            shadowModels_.push_back(v.instances[b.firstInstance + j].model);
    }
    return false;
}

// Draws casters' depths into the framebuffer, viewport and scissor set by the caller, without
// clearing, so they add to what is there. An empty list returns before touching any state.
void GlDevice::DrawCasters(const std::vector<MeshBatch>& casters, const glm::mat4& lightViewProjection) {
    if (casters.empty()) return;
    closedCasters_.clear();
    openCasters_.clear();
    for (const MeshBatch& b : casters) {
        GpuMesh* g = MeshFor(b);
        if (g) (g->closed ? closedCasters_ : openCasters_).push_back(b);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more so on slopes. Without it a lit
    // surface would fail the test against its own rounded depth and show stripes of shadow.
    glPolygonOffset(1.5f, 2.0f);
    shadow_.Use();
    SetMat4(shadow_, "uViewProjection", lightViewProjection);
    // The nearest surface of a closed mesh faces the light, so its back faces add nothing but
    // cost. The light's view has no mirror, unlike the cameras', so front faces turn CCW.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    DrawMeshes(closedCasters_, shadow_, false, true);
    glDisable(GL_CULL_FACE); // thin open parts (fins, leaves, terrain) cast from both sides
    DrawMeshes(openCasters_, shadow_, false, true);
    glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Brings one layer up to date and returns true if its map could stay. The layer's map begins as a
// copy of the one below and gets its own casters drawn on top, so a shader samples a single map
// that holds them all. A redrawn map below makes that copy stale, which is why belowKept is tested
// first.
bool GlDevice::DrawMovingLayer(MovingLayer& layer, const std::vector<MeshBatch>& casters, const ViewPacket& v,
                               GLuint belowFbo, bool belowKept, glm::ivec2 used) {
    if (belowKept && MovingMapCurrent(layer, v, casters)) return true;
    KeepMovingCasters(layer, v, casters);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, belowFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.fbo);
    // Depth can only be blitted with nearest filtering, and both maps come from MakeShadowTarget,
    // so their formats match as the blit requires. Only the used corner is copied.
    glBlitFramebuffer(0, 0, used.x, used.y, 0, 0, used.x, used.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glEnable(GL_SCISSOR_TEST);
    DrawCasters(casters, v.sun.lightViewProjection);
    return false;
}

// Updates the shadow maps from the bottom up: still casters, then swaying ones, then the other
// moving ones, and leaves shadowSample_ on the topmost layer that has casters. It changes the
// framebuffer, viewport and scissor, so DrawView sets its own afterwards.
void GlDevice::ShadowPass(const ViewPacket& v) {
    stillCasters_.clear();
    swayCasters_.clear();
    movingCasters_.clear();
    for (const MeshBatch& b : v.shadowCasters)
        (!b.moving ? stillCasters_ : b.swaying ? swayCasters_ : movingCasters_).push_back(b);
    // The sway target is made when something first sways. If that fails, the swaying casters join
    // the moving ones: their shadows still appear, but are checked and redrawn together. The
    // handle stays 0, so the next pass with swaying casters tries again.
    if (!swayCasters_.empty() && !swayLayer_.fbo && !MakeShadowTarget(swayLayer_.fbo, swayLayer_.map)) {
        movingCasters_.insert(movingCasters_.end(), swayCasters_.begin(), swayCasters_.end());
        swayCasters_.clear();
    }
    // Only the corner of the map the box uses is drawn (one texel more: filtering reads it).
    glm::ivec2 texels = glm::clamp(v.sun.shadowTexels, glm::ivec2(1), glm::ivec2(kShadowMapSize));
    // Drawing is clipped to the viewport, so the extra row and column keep their cleared depth and
    // filtering at the edge reads them as unshadowed. With 1000 texels in use, 1001 are cleared
    // and copied; a box filling the whole map has no extra ones.
    glm::ivec2 used = glm::min(texels + 1, glm::ivec2(kShadowMapSize));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, used.x, used.y);
    glViewport(0, 0, texels.x, texels.y);
    glDepthMask(GL_TRUE);
    // A still scene under a still light keeps last frame's map.
    bool kept = StillMapCurrent(v, stillCasters_);
    if (!kept) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
        // The scissor limits this clear to the used corner, which spares touching the rest of the
        // map.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(stillCasters_, v.sun.lightViewProjection);
        ++shadowDraws_.still;
    }
    GLuint belowFbo = stillFbo_;
    shadowSample_ = stillMap_;
    // Each moving layer stands while the maps under it and its own casters' shadows do: swaying
    // trees are not drawn again each frame just because fish and people move.
    for (auto [layer, casters, draws] : {std::tuple{&swayLayer_, &swayCasters_, &shadowDraws_.swaying},
                                         std::tuple{&movingLayer_, &movingCasters_, &shadowDraws_.travelling}}) {
        if (casters->empty()) {
            layer->valid = false;
            continue;
        }
        // kept carries the answer upwards: once a layer has been redrawn, the layer above it sees
        // false and redraws as well.
        kept = DrawMovingLayer(*layer, *casters, v, belowFbo, kept, used);
        if (!kept) ++*draws;
        belowFbo = layer->fbo;
        shadowSample_ = layer->map;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the floor under the first water, seen from above, into a two-channel texture: red takes
// the floor's depth, green the distance to the nearest waterline. It also stores the projection
// and range that WaterPass needs to read it. DrawView calls it when the packet's floor version
// differs from the one noted here.
void GlDevice::BakeSeaFloor(const ViewPacket& v) {
    floorVersion_ = v.seaFloorVersion;
    const WaterDraw& w = v.water.front();
    // Looking straight down at the water's rectangle: from just over the wave crests to the
    // depth where the deep colour is reached; anything deeper reads as that deep.
    const float top = w.waveHeight + 0.05f;
    floorRange_ = std::max(w.depthRange, w.foamWidth) + top;
    glm::mat4 down(0.0f);
    // Local x maps to clip x and local z to clip y, while height becomes depth. With a wave height
    // of 0.15, a depth range of 4 and foam 1 wide, top is 0.2 and the range 4.2: a height of 0.2
    // lands at -1, the near side, and -4 at (8 + 0.4) / 4.2 - 1 = 1, the far side.
    down[0][0] = 2.0f / std::max(w.size.x, 1e-3f);
    down[2][1] = 2.0f / std::max(w.size.y, 1e-3f);
    down[1][2] = -2.0f / floorRange_;
    down[3][2] = 2.0f * top / floorRange_ - 1.0f;
    down[3][3] = 1.0f;
    const glm::mat4 toLocal = glm::inverse(w.model);
    floorProjection_ = down * toLocal;
    if (!floorMap_) {
        glGenTextures(1, &floorMap_);
        glBindTexture(GL_TEXTURE_2D, floorMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSeaFloorSize, kSeaFloorSize, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &floorFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, floorFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, floorMap_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, floorFbo_);
    // The depth test keeps the highest surface; its buffer lives only while the bake is drawn.
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kSeaFloorSize, kSeaFloorSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: sea floor target incomplete");
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kSeaFloorSize, kSeaFloorSize);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clears both channels to their largest value: texels with no floor then read as deepest, and
    // the foam rings, blended by minimum, can only lower green.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A floor deeper than the bake reaches reads as its deepest.
    if (!es_) glEnable(GL_DEPTH_CLAMP);
    // Only red is written while the heights are drawn, and only green for the rings, so each bake
    // leaves the other's channel alone.
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
    floorHeight_.Use();
    SetMat4(floorHeight_, "uViewProjection", floorProjection_);
    // The second row of the inverse model matrix. Its dot product with a world position and 1
    // gives the height in the water's own space, where the mean level is 0.
    glUniform4f(floorHeight_.Uniform("uLevel"), toLocal[0][1], toLocal[1][1], toLocal[2][1], toLocal[3][1]);
    DrawMeshes(v.seaFloor, floorHeight_, false, true);
    if (!es_) glDisable(GL_DEPTH_CLAMP);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
    BakeFoamRings(v, toLocal, w.size);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
}

// Finds the lines where the floor's triangles cut the water's level and draws a quad around each
// piece, from which the shader gets the distance to it. Works on the meshes' CPU data in the
// water's local space, and expects BakeSeaFloor to have bound the target and masked the colours.
// With no crossing, green keeps its cleared value.
void GlDevice::BakeFoamRings(const ViewPacket& v, const glm::mat4& toLocal, glm::vec2 size) {
    const WaterDraw& w = v.water.front();
    // The water's colour reads it too (the floor meeting a waterline), with or without foam.
    ringReach_ = std::max(w.foamWidth * 1.5f, 0.5f);
    // Quads go one texel past the reach, so every texel the ring touches gets its distance.
    const float pad = ringReach_ + std::max(size.x, size.y) / float(kSeaFloorSize);
    const glm::vec2 half = size * 0.5f + pad;
    std::vector<float> quads; // corner xy, then the piece's ends
    // Adds two triangles covering the piece from a to b, widened by pad on all sides. From (0,0)
    // to (2,0) with pad 0.5, the corners run from (-0.5,-0.5) to (2.5,0.5). A piece of almost no
    // length has no direction, so it takes the x axis and becomes a square instead of dividing by
    // zero.
    auto addQuad = [&](glm::vec2 a, glm::vec2 b) {
        glm::vec2 along = b - a;
        const float len = glm::length(along);
        along = len > 1e-6f ? along / len : glm::vec2(1.0f, 0.0f);
        const glm::vec2 across{-along.y, along.x};
        const glm::vec2 corners[4] = {a - (along + across) * pad, b + (along - across) * pad,
                                      b + (along + across) * pad, a + (across - along) * pad};
        for (int i : {0, 1, 2, 0, 2, 3})
            quads.insert(quads.end(), {corners[i].x, corners[i].y, a.x, a.y, b.x, b.y});
    };
    // Where each still triangle crosses the water's mean level: the waterline, seen from above.
    for (const MeshBatch& batch : v.seaFloor) {
        const Mesh& mesh = *batch.mesh;
        for (std::uint32_t j = 0; j < batch.instanceCount; ++j) {
            const glm::mat4 m = toLocal * v.instances[batch.firstInstance + j].model;
            const Bounds box = mesh.bounds.Transformed(m);
            // Skips copies that lie wholly above or below the level, or outside the water's
            // rectangle widened by the reach. This spares going through their triangles.
            if (box.Empty() || box.min.y > 0.0f || box.max.y < 0.0f || box.min.x > half.x || box.max.x < -half.x ||
                box.min.z > half.y || box.max.z < -half.y)
                continue;
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                glm::vec3 p[3];
                for (int c = 0; c < 3; ++c)
                    p[c] = glm::vec3(m * glm::vec4(mesh.vertices[mesh.indices[t + std::size_t(c)]].position, 1.0f));
                glm::vec2 cut[2];
                int n = 0;
                for (int c = 0; c < 3; ++c) {
                    const glm::vec3 &e0 = p[c], &e1 = p[(c + 1) % 3];
                    // A corner exactly at level counts as below, so going round a triangle the
                    // side changes either twice or not at all, giving two cuts or none. It also
                    // means the heights of a crossed edge differ, so the division below can't be
                    // by zero. For heights 1 and -3 the cut lies 1 / (1 + 3) = 0.25 along the
                    // edge.
                    if ((e0.y > 0.0f) == (e1.y > 0.0f) || n == 2) continue;
                    const glm::vec3 hit = e0 + (e1 - e0) * (e0.y / (e0.y - e1.y));
                    cut[n++] = {hit.x, hit.z};
                }
                if (n == 2) addQuad(cut[0], cut[1]);
            }
        }
    }
    if (quads.empty()) return;
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(float)), quads.data(), GL_STREAM_DRAW);
    Attrib(0, 2, GL_FLOAT, 6 * sizeof(float), 0);
    Attrib(1, 4, GL_FLOAT, 6 * sizeof(float), 2 * sizeof(float));
    foamRing_.Use();
    // The same scale as in BakeSeaFloor's projection, so the rings line up with the depths in the
    // red channel.
    glUniform2f(foamRing_.Uniform("uToClip"), 2.0f / std::max(size.x, 1e-3f), 2.0f / std::max(size.y, 1e-3f));
    glUniform1f(foamRing_.Uniform("uReach"), ringReach_);
    // Overlapping quads keep the nearest piece's distance.
    glEnable(GL_BLEND);
    // The minimum ignores the blend factors. The equation is put back to adding below, because the
    // later passes set only the factors.
    glBlendEquation(GL_MIN);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() / 6));
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// Draws the visible cells of each water surface, using the baked floor for depth and foam.
// DrawView has by then baked the floor, enabled blending and stopped depth writes.
void GlDevice::WaterPass(const ViewPacket& v, const glm::mat4& viewProjection) {
    SetLighting(water_, v, viewProjection);
    // Turns clip coordinates from -1..1 into texture coordinates from 0..1: scaling by 0.5 comes
    // first, then adding 0.5, so -1 becomes 0 and 1 stays 1.
    const glm::mat4 toTexels =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    SetMat4(water_, "uFloorLookup", toTexels * floorProjection_);
    glUniform1f(water_.Uniform("uFloorRange"), floorRange_);
    glUniform1f(water_.Uniform("uRingReach"), ringReach_);
    glUniform1i(water_.Uniform("uSeaFloor"), 2);
    glUniform1f(water_.Uniform("uTime"), v.time);
    // The floor map goes on unit 2, as the shadow map holds unit 1. Unit 0 is made active again
    // for the TextureFor calls of later passes.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, floorMap_);
    glActiveTexture(GL_TEXTURE0);
    for (const WaterDraw& w : v.water) {
        if (w.cellRect.z <= 0 || w.cellRect.w <= 0) continue;
        SetMat4(water_, "uModel", w.model);
        glUniform2f(water_.Uniform("uSize"), w.size.x, w.size.y);
        glUniform1f(water_.Uniform("uGridCells"), float(w.cells));
        // cellRect holds a corner and a size, while the shader gets two corners: (2, 3, 10, 5) is
        // passed as (2, 3, 12, 8).
        glUniform4f(water_.Uniform("uCellRect"), float(w.cellRect.x), float(w.cellRect.y),
                    float(w.cellRect.x + w.cellRect.z), float(w.cellRect.y + w.cellRect.w));
        glUniform3f(water_.Uniform("uWave"), w.waveHeight, w.waveLength, w.waveSpeed);
        glUniform4fv(water_.Uniform("uShallow"), 1, glm::value_ptr(w.shallowColor));
        glUniform4fv(water_.Uniform("uDeep"), 1, glm::value_ptr(w.deepColor));
        glUniform1f(water_.Uniform("uDepthRange"), w.depthRange);
        glUniform1f(water_.Uniform("uFoamWidth"), w.foamWidth);
        // Grids come in steps of 8 cells; the shader folds the spare ones onto the far edge.
        GpuMesh& g = WaterGrid((glm::ivec2(w.cellRect.z, w.cellRect.w) + 7) / 8 * 8);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// Draws foam around things moving through the first water, one quad for each capsule from a to b.
// Movers beyond kMaxFoamMovers are ignored, and without movers or foam width nothing is drawn.
void GlDevice::FoamMoverPass(const ViewPacket& v, const glm::mat4& viewProjection) {
    const WaterDraw& w = v.water.front();
    if (v.foamMovers.empty() || w.foamWidth <= 0.0f) return;
    // Over the finished water, only where the rings are: a capsule's quad, one foam width wider.
    const float level = w.model[3].y, pad = w.foamWidth;
    std::vector<float>& quads = moverVertices_;
    quads.clear();
    for (std::size_t i = 0; i < v.foamMovers.size() && i < std::size_t(kMaxFoamMovers); ++i) {
        const FoamMover& m = v.foamMovers[i];
        glm::vec2 along = m.b - m.a;
        const float len = glm::length(along);
        along = len > 1e-6f ? along / len : glm::vec2(1.0f, 0.0f);
        const glm::vec2 across{-along.y, along.x};
        // A mover from (0,0) to (2,0) with radius 0.5 and foam 0.5 wide gets a quad from (-1,-1)
        // to (3,1). Each vertex carries eight floats, its position, both ends and the radius, so
        // the shader can measure the distance to the capsule at each pixel.
        const float r = m.radius + pad;
        const glm::vec2 corners[4] = {m.a - (along + across) * r, m.b + (along - across) * r,
                                      m.b + (along + across) * r, m.a + (across - along) * r};
        for (int c : {0, 1, 2, 0, 2, 3})
            quads.insert(quads.end(), {corners[c].x, level, corners[c].y, m.a.x, m.a.y, m.b.x, m.b.y, m.radius});
    }
    if (!moverVao_) {
        glGenVertexArrays(1, &moverVao_);
        glGenBuffers(1, &moverVbo_);
        glBindVertexArray(moverVao_);
        glBindBuffer(GL_ARRAY_BUFFER, moverVbo_);
        Attrib(0, 3, GL_FLOAT, 8 * sizeof(float), 0);
        Attrib(1, 4, GL_FLOAT, 8 * sizeof(float), 3 * sizeof(float));
        Attrib(2, 1, GL_FLOAT, 8 * sizeof(float), 7 * sizeof(float));
    }
    glBindVertexArray(moverVao_);
    glBindBuffer(GL_ARRAY_BUFFER, moverVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(float)), quads.data(), GL_STREAM_DRAW);
    foamMover_.Use();
    SetMat4(foamMover_, "uViewProjection", viewProjection);
    glUniform4f(foamMover_.Uniform("uFog"), v.fog.start, v.fog.end, v.fog.enabled ? 1.0f : 0.0f, 0.0f);
    glUniform3fv(foamMover_.Uniform("uFogColor"), 1, glm::value_ptr(v.fog.color));
    glUniform3fv(foamMover_.Uniform("uCameraPos"), 1, glm::value_ptr(v.cameraPosition));
    glUniform1f(foamMover_.Uniform("uFoamWidth"), w.foamWidth);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size() / 8));
    glBindVertexArray(0);
}

// Draws one view into its part of the scene target. Instances go up first, then the shadow and
// floor maps that read them, and only then is the scene target bound, because those passes bind
// their own. Opaque batches, water, submerged batches, transparent ones and loose triangles follow
// in that order.
void GlDevice::DrawView(const ViewPacket& v) {
    if (!v.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        std::size_t bytes = v.instances.size() * sizeof(InstanceData);
        // Grows to twice the need, so a slowly growing scene doesn't reallocate each frame:
        // needing 1000 bytes allocates 2000, and a later 1500 fits.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), v.instances.data());
    }
    if (v.sun.present && v.sun.shadows) ShadowPass(v);
    if (!v.water.empty() && v.seaFloorVersion != floorVersion_) BakeSeaFloor(v);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    // A clear ignores the viewport and obeys the scissor, so without this a small view would wipe
    // the views around it. The depth mask must also be on, or the depth clear would do nothing.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    if (v.clearColor) {
        glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (v.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);

    glm::mat4 viewProjection = v.projection * v.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // our winding is clockwise from the front
    glDisable(GL_BLEND);
    // What swims in the sea comes last among the opaque batches and is drawn over the water.
    auto firstSubmerged =
        std::find_if(v.opaque.begin(), v.opaque.end(), [](const MeshBatch& b) { return b.submerged; });
    // The split is at the first submerged batch, and everything after it is treated as submerged
    // too. A batch above the water placed after that one would be tinted by the sea.
    const bool overWater = !v.water.empty() && firstSubmerged != v.opaque.end();
    if (overWater) {
        aboveRun_.assign(v.opaque.begin(), firstSubmerged);
        submergedRun_.assign(firstSubmerged, v.opaque.end());
    }
    DrawLit(overWater ? aboveRun_ : v.opaque, v, viewProjection);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by nearer solid ones, but write no depth, so they don't
    // hide what is drawn after them.
    glDepthMask(GL_FALSE);
    if (!v.water.empty()) {
        glDisable(GL_CULL_FACE);
        WaterPass(v, viewProjection);
        FoamMoverPass(v, viewProjection);
        glEnable(GL_CULL_FACE);
    }
    // The water left no depth behind, so these batches pass the test against the solid scene alone
    // and cover the water. They are drawn opaque with the sea's tint worked out in the shader, and
    // write depth so that they hide each other properly and hide transparent things behind them.
    if (overWater) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawLit(submergedRun_, v, viewProjection, &v.water.front());
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    if (!v.transparent.empty()) {
        DrawLit(v.transparent, v, viewProjection);
    }
    if (!v.triangleBatches.empty()) {
        // Loose triangles are shown from both sides, so their winding doesn't matter.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(triVao_);
        glBindBuffer(GL_ARRAY_BUFFER, triVbo_);
        std::size_t bytes = v.triangles.size() * sizeof(Vertex3D);
        if (bytes > triCapacity_) {
            triCapacity_ = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), v.triangles.data());
        unlit_.Use();
        SetMat4(unlit_, "uViewProjection", viewProjection);
        glUniform4f(unlit_.Uniform("uFog"), v.fog.start, v.fog.end, v.fog.enabled ? 1.0f : 0.0f, 0.0f);
        glUniform3fv(unlit_.Uniform("uFogColor"), 1, glm::value_ptr(v.fog.color));
        glUniform3fv(unlit_.Uniform("uCameraPos"), 1, glm::value_ptr(v.cameraPosition));
        glUniform1i(unlit_.Uniform("uTexture"), 0);
        for (const TriangleBatch& b : v.triangleBatches) {
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
            glDrawArrays(GL_TRIANGLES, GLint(b.firstVertex), GLsizei(b.vertexCount));
        }
        glBindVertexArray(0);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Brings the 3D picture to the window, then draws the overlay lists on top in order. The copy
// happens even with no lists; in direct mode the picture is already there. The scissor is turned
// off first because blits obey it.
void GlDevice::Draw2D(const std::vector<const DrawList2D*>& lists, glm::ivec2 screenSize) {
    glDisable(GL_SCISSOR_TEST);
    if (!direct_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        // Samples are resolved at equal size first, then the result is scaled as a separate step.
        // A 1280x720 scene for a 1920x1080 window is stretched with linear filtering; at equal
        // sizes nearest keeps the pixels exact.
        if (samples_ > 1) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, targetSize_.x, targetSize_.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, screen_.x, screen_.y, GL_COLOR_BUFFER_BIT,
                          targetSize_ == screen_ ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    if (lists.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_.Use();
    glUniform2f(overlay_.Uniform("uScreen"), float(screen_.x), float(screen_.y));
    glUniform1i(overlay_.Uniform("uTexture"), 0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    for (const DrawList2D* list : lists) {
        if (list->commands.empty()) continue;
        // Each list replaces the whole contents of both buffers, so its commands are drawn before
        // the next list is uploaded, and their indices count from the start of their own list.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(Vertex2D)), list->vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * 4), list->indices.data(),
                     GL_STREAM_DRAW);
        for (const DrawCommand2D& c : list->commands) {
            if (c.indexCount == 0) continue;
            // A negative clip width means no clipping. In a window 1080 high, a rectangle at y 100
            // with height 50 gets a scissor starting at 1080 - 100 - 50 = 930 from the bottom.
            if (c.clip.z >= 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                // Clip rectangles are top-left based; GL scissors from the bottom-left.
                glScissor(int(c.clip.x), int(float(screen_.y) - c.clip.y - c.clip.w), int(c.clip.z), int(c.clip.w));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
            glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::size_t(c.firstIndex) * 4));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlDevice::EndFrame() {
    // Shader variants build on the first frames of a scene and when a program is first used:
    // release the compiler's code after those, at doubling intervals, and after a new program.
    const bool settling = frame_ <= 4096 && (frame_ & (frame_ - 1)) == 0;
    if (settling || GlProgram::Linked() != linkedAtRelease_) {
        linkedAtRelease_ = GlProgram::Linked();
        ReleaseCompilerCode();
    }
}

// Copies the window's picture into an image. Call it after Draw2D, which is what puts a separately
// drawn scene into the window. Before the first BeginFrame the size is not known and an empty
// image is returned.
Image GlDevice::ReadPixels() {
    if (screen_.x <= 0) return {};
    Image img(screen_.x, screen_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glReadPixels(0, 0, screen_.x, screen_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t stride = std::size_t(screen_.x) * 4;
    for (int y = 0; y < screen_.y; ++y)
        std::memcpy(img.Pixel(0, y), rows.data() + std::size_t(screen_.y - 1 - y) * stride, stride);
    // Blending leaves varying alpha in the window, so it is set to opaque; otherwise a saved
    // picture could show see-through patches.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255;
    return img;
}

} // namespace engine
