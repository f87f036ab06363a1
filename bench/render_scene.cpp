// Frame time of a busy map at 1280x720 under whatever GL the machine has (llvmpipe in CI). The
// headline is the moving scene (fish circling the island); beside it, in the same run, the same
// frame written as bare GL: instanced draws of every mesh, the sun's shadow map drawn again each
// frame, the sea and fog, with the same shader text and none of the engine's culling or caching.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds a fish from three parts merged into one mesh. Each part brings its own matrix and colour,
// so a two-coloured fish still needs one material and one instanced draw.
Mesh FishMesh(Color body, Color fin) {
    Mesh sphere = MeshKit::Sphere(0.5f, 10, 6);
    Mesh tail = MeshKit::Cone(0.35f, 0.5f, 6);
    Mesh finMesh = MeshKit::Box({0.05f, 0.25f, 0.3f});
    glm::mat4 bodyM = glm::scale(glm::mat4(1.0f), {0.45f, 0.6f, 1.0f});
    // The right-hand matrix acts first: turning by -90 degrees about X takes the cone's +Y axis to
    // -Z, and the move to z = -0.6 then sets it behind the body. Swapping the two factors would
    // turn the offset as well.
    glm::mat4 tailM =
        glm::translate(glm::mat4(1.0f), {0, 0, -0.6f}) * glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0});
    glm::mat4 finM = glm::translate(glm::mat4(1.0f), {0, 0.35f, 0});
    return MeshKit::Merge({{&sphere, bodyM, body}, {&tail, tailM, fin}, {&finMesh, finM, fin}});
}

// Members are destroyed in reverse order, so the world, with the renderer's device in it, goes
// before the window that owns the GL context. Keep window declared ahead of world.
struct Scene {
    Window window;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    GameObject* sea = nullptr;
    std::vector<GameObject*> fish;
    // The fish meshes are kept so that BareFrame can upload them and, by comparing pointers, tell
    // the fish batches in the captured packet from the rest.
    std::shared_ptr<const Mesh> fishMeshes[5], islandMesh;
    /// The moving scene's first frame as the engine drew it: the bare path reads its static parts.
    ViewPacket first;

    // Returns false when the window or the GL device can't be made. The window has to open first
    // because creating the device needs a current context.
    bool Build() {
        WindowSettings s;
        s.size = {1280, 720};
        // With vsync or a frame cap on, the benchmark would time the wait for the display instead
        // of the work of a frame.
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        if (!window.Open(s)) return false;
        world = std::make_unique<World>();
        world->Scenes().CreateEmptyScene("Bench");
        auto device = GlDevice::Create();
        if (!device) return false;
        // Single-sampled as the bare frame is; what anti-aliasing costs, the map bench shows.
        Renderer::Of(*world).SetAntiAliasing(false);
        Renderer::Of(*world).SetDevice(std::move(device));

        GameObject* cam = world->CreateObject("Camera");
        cam->transform().SetPosition({0, 18, -22});
        cam->transform().LookAt({0, 0, 4});
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 50;
        camera->farClipPlane = 300;
        GameObject* sunObject = world->CreateObject("Sun");
        sunObject->transform().SetEulerAngles({50, -30, 0});
        sun = sunObject->AddComponent<Light>();
        world->CreateObject("Fog")->AddComponent<Fog>();

        auto island = MeshLibrary::Instance().Add(
            "bench_island", MeshKit::Plane({60, 60}, {48, 48},
                                           [](float x, float z) {
                                               // Height falls with the distance r from the centre:
                                               // 2 - 0.6 = 1.4 in the middle, about 0.48 at r = 22
                                               // and below sea level from roughly r = 28, give or
                                               // take the 0.15 ripple. The cap at 1.6 is reached at
                                               // r = 35.2; beyond it the ground levels out near
                                               // -0.66 instead of dropping further.
                                               float r = std::sqrt(x * x + z * z);
                                               return 2.0f * std::cos(std::min(r / 22.0f, 1.6f)) - 0.6f +
                                                      0.15f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
                                           },
                                           {0.93f, 0.84f, 0.6f, 1}));
        GameObject* isl = world->CreateObject("Island");
        isl->AddComponent<MeshRenderer>()->SetMesh(island);
        sea = world->CreateObject("Sea");
        sea->transform().SetPosition({0, 0.0f, 0});
        auto* water = sea->AddComponent<WaterSurface>();
        water->size = {160, 160};
        water->cells = 64;
        GameObject* floor = world->CreateObject("SeaFloor");
        floor->transform().SetPosition({0, -3, 0});
        MeshShape floorShape;
        floorShape.shape = "box";
        floorShape.size = {160, 0.2f, 160};
        auto* fr = floor->AddComponent<MeshRenderer>();
        fr->material.color = {0.8f, 0.75f, 0.55f, 1};
        fr->SetShape(floorShape);

        Color kinds[5][2] = {{{1, 0.5f, 0.1f, 1}, {1, 1, 1, 1}},
                             {{0.2f, 0.5f, 1, 1}, {1, 0.9f, 0.2f, 1}},
                             {{0.9f, 0.2f, 0.5f, 1}, {0.3f, 0.1f, 0.4f, 1}},
                             {{0.3f, 0.9f, 0.4f, 1}, {0.1f, 0.4f, 0.2f, 1}},
                             {{1, 0.9f, 0.3f, 1}, {0.9f, 0.4f, 0.1f, 1}}};
        // Writes through this pointer land in the fishMeshes member.
        std::shared_ptr<const Mesh>* fishMesh = fishMeshes;
        islandMesh = island;
        for (int k = 0; k < 5; ++k)
            fishMesh[k] =
                MeshLibrary::Instance().Add("bench_fish" + std::to_string(k), FishMesh(kinds[k][0], kinds[k][1]));
        for (int i = 0; i < 500; ++i) {
            GameObject* f = world->CreateObject("Fish");
            // Fish 41 gets radius 24 + 1 * 0.9 = 24.9, depth -0.8 - 2 * 0.4 = -1.6 and yaw 1517 %
            // 360 = 77 degrees. Radii run from 24 to 59.1. Swim and FishModel repeat these
            // formulas, so a change here has to be made in both or the two benchmarks stop drawing
            // the same scene.
            float a = float(i) * 0.37f, r = 24.0f + float(i % 40) * 0.9f;
            f->transform().SetPosition({std::cos(a) * r, -0.8f - float(i % 3) * 0.4f, std::sin(a) * r});
            f->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
            // Kind is i % 5, the same rule by which BareFrame::Frame sorts fish into its first
            // five draws.
            f->AddComponent<MeshRenderer>()->SetMesh(fishMesh[i % 5]);
            fish.push_back(f);
        }
        MeshShape money;
        money.shape = "box";
        money.size = {0.5f, 0.12f, 0.3f};
        money.color = {0.3f, 0.8f, 0.35f, 1};
        for (int i = 0; i < 2000; ++i) {
            GameObject* m = world->CreateObject("Money");
            // 2000 notes make 50 stacks of 40, ten stacks to a row. Note 1234 is level 34 of stack
            // 30, so it sits at x = -12, y = 1.5 + 34 * 0.13 = 5.92, z = -6 + 3 * 2.5 = 1.5. The
            // step of 0.13 against a height of 0.12 leaves a thin gap between notes.
            int stack = i / 40, level = i % 40;
            m->transform().SetPosition(
                {-12.0f + float(stack % 10) * 2.6f, 1.5f + float(level) * 0.13f, -6.0f + float(stack / 10) * 2.5f});
            m->AddComponent<MeshRenderer>()->SetShape(money);
        }

        // A packet exists once a frame has been stepped, so this comes after all objects are in
        // place. BareFrame takes the island, floor, money, camera, sun, fog and sea from this
        // copy; later steps don't change it.
        world->Step(1.0f / 60.0f);
        first = Renderer::Of(*world).LastView();
        return true;
    }
};

// Both benchmarks share this one scene, built on first use. The two statics are initialised once
// and in this order, and a failed build ends the process because there is nothing to measure.
Scene& TheScene() {
    static Scene scene;
    static bool ok = scene.Build();
    if (!ok) std::abort();
    return scene;
}

// Fish circle the island so their shadows have to be drawn again every frame.
void Swim(Scene& s, float t) {
    // The angle grows by 0.2 radians per second, a full lap in about 31 seconds, while radius and
    // depth stay put. At t = 0 this gives exactly the positions Scene::Build set. Yaw is left
    // alone.
    for (std::size_t i = 0; i < s.fish.size(); ++i) {
        float a = float(i) * 0.37f + t * 0.2f, r = 24.0f + float(i % 40) * 0.9f;
        s.fish[i]->transform().SetPosition({std::cos(a) * r, -0.8f - float(i % 3) * 0.4f, std::sin(a) * r});
    }
}

// Arg: 0 = everything, 1 = without sun shadows, 2 = without the sea surface, 3 = everything
// with the fish swimming. CPU time counts every thread of the process (the rasteriser's too).
void BM_RenderScene(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts, and the
    // scene is shared between the args. Whatever is switched here therefore has to be put back
    // after the loop.
    Scene& s = TheScene();
    s.sun->shadows = state.range(0) != 1;
    s.sea->SetActive(state.range(0) != 2);
    bool swim = state.range(0) == 3;
    float t = 0.0f;
    for (auto _ : state) {
        // Time moves on before the step, so the first timed frame already has fish in new places.
        if (swim) Swim(s, t += 1.0f / 60.0f);
        s.world->Step(1.0f / 60.0f);
        // GL may queue commands and return early. Waiting here puts the drawing of a frame inside
        // the iteration that asked for it.
        glFinish();
    }
    // Puts the fish back at their starting places, so the args that follow measure the still scene
    // as it was built.
    if (swim) Swim(s, 0.0f);
    s.sun->shadows = true;
    s.sea->SetActive(true);
    // No step has run since the loop, so these counters describe its last frame and not the
    // restored settings.
    const RenderStats& st = Renderer::Of(*s.world).Stats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = double(st.triangles);
    state.counters["instances"] = st.instances;
    const char* shot = std::getenv("AQUARIUM_BENCH_SHOT");
    // The picture is written for arg 0 and only when the variable names a path. It happens after
    // the loop, outside the timing.
    if (shot && state.range(0) == 0) SavePng(s.window.Capture(), shot);
}
// The moving scene first: the headline, whose bare baseline follows.
BENCHMARK(BM_RenderScene)
    ->Arg(3)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The matrix a swimming fish has at time t: turned first, then moved. It uses the engine's own
// Euler conversion, so the orientation agrees with what Scene::Build gave the transform, and the
// position formula must stay equal to the one in Swim.
glm::mat4 FishModel(std::size_t i, float t) {
    float a = float(i) * 0.37f + t * 0.2f, r = 24.0f + float(i % 40) * 0.9f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {std::cos(a) * r, -0.8f - float(i % 3) * 0.4f, std::sin(a) * r});
    return m * glm::mat4_cast(Transform::EulerToQuat({0, float(i * 37 % 360), 0}));
}

GLuint Compile(const std::string& vs, const std::string& fs) {
    auto stage = [](GLenum kind, const std::string& text) {
        // GLSL wants the version line ahead of everything but comments and blanks. Callers can
        // therefore put #define lines at the head of their text, and they still end up after it.
        std::string full = "#version 330 core\n" + text;
        // src points into full, which has to live until glShaderSource has copied the text.
        const char* src = full.c_str();
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        return sh;
    };
    GLuint p = glCreateProgram();
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader deleted while attached is only marked for deletion; it goes away together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

// The moving frame in plain GL: every mesh instanced, nothing culled, cached or sorted.
struct BareFrame {
    // One mesh and the places it is drawn. offset is the byte position of its copies within the
    // shared instanceVbo, not an instance number.
    struct Draw {
        GLuint vao = 0;
        GLsizei indices = 0;
        std::vector<InstanceData> copies;
        GLintptr offset = 0;
    };
    std::vector<Draw> draws; // the five fish kinds first
    GLuint instanceVbo = 0, lit = 0, shadow = 0, water = 0, gridVao = 0;
    GLsizei gridIndices = 0;
    GLuint shadowFbo = 0, shadowMap = 0, sceneFbo = 0, sceneColor = 0, sceneDepth = 0, copyFbo = 0, copyDepth = 0;
    // Copy of the captured packet. Camera, sun and fog stay as they were in that frame; time
    // reaches the picture through the fish matrices and the uTime uniform.
    ViewPacket v;

    // With compare set, a sampler returns the result of a depth test, and linear filtering blends
    // neighbouring results, which softens shadow edges. Without it, the texture gives back the
    // stored depth of the nearest texel. The new texture stays bound.
    static GLuint DepthTexture(int w, int h, bool compare) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Scene depth and its copy both come from this one format, as glBlitFramebuffer requires
        // for depth. The null pointer reserves storage without filling it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (compare) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        return t;
    }
    // Wraps a depth texture in a framebuffer with no colour attachment, so colour output is
    // switched off. The framebuffer is left bound, and Build goes on to bind others.
    static GLuint DepthTarget(GLuint texture) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        return fbo;
    }
    // Uploads a mesh and records its layout in a new vertex array. Locations 0 to 3 are per
    // vertex; Instances later adds the per-copy ones from 4 up to the same array. The vertex array
    // is still bound on return.
    GLuint Upload(const Mesh& mesh) {
        GLuint vao = 0, b[2];
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, b);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, b[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it must be made while vao is
        // bound. Its 4-byte indices match the GL_UNSIGNED_INT of the draw calls.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * 4), mesh.indices.data(), GL_STATIC_DRAW);
        auto attrib = [](GLuint i, GLint n, std::size_t off) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(off));
        };
        attrib(0, 3, offsetof(MeshVertex, position));
        attrib(1, 3, offsetof(MeshVertex, normal));
        attrib(2, 4, offsetof(MeshVertex, color));
        attrib(3, 2, offsetof(MeshVertex, uv));
        return vao;
    }

    // Needs a Scene that has been built: the GL context, the meshes and the packet with at least
    // one water entry all come from it. It is meant to run once, since it appends to draws and
    // creates new GL objects.
    void Build(Scene& s) {
        v = s.first;
        // The fish kinds go in first and in order, because Frame reaches them as draws[i % 5].
        // Their copies stay empty until Frame fills them.
        for (auto& m : s.fishMeshes)
            draws.push_back({Upload(*m), GLsizei(m->indices.size()), {}, 0});
        // Everything else as the engine's first frame had it: island, floor and the money stacks.
        for (const MeshBatch& b : v.opaque) {
            // Fish batches are skipped here; otherwise the fish would show twice, once swimming
            // and once frozen where the first frame had them.
            bool fish = false;
            for (auto& m : s.fishMeshes)
                fish = fish || m.get() == b.mesh;
            if (fish) continue;
            Draw d{Upload(*b.mesh), GLsizei(b.mesh->indices.size()), {}, 0};
            // A batch is a run within the packet's flat instance array: firstInstance 500 with
            // instanceCount 2000 would take elements 500 to 2499.
            d.copies.assign(v.instances.begin() + b.firstInstance,
                            v.instances.begin() + b.firstInstance + b.instanceCount);
            draws.push_back(std::move(d));
        }
        std::size_t total = 0;
        // Gives each draw its own slice of one buffer. Fish lists are still empty, so each
        // reserves 100 places, which is 500 fish over 5 kinds. The fish slices start at instances
        // 0, 100, 200, 300 and 400, and the next draw at 500. More fish in Scene::Build need a
        // larger reserve, or their copies would spill into the next slice.
        for (Draw& d : draws) {
            d.offset = GLintptr(total * sizeof(InstanceData));
            total += d.copies.size() + (d.copies.empty() ? 100 : 0);
        }
        glGenBuffers(1, &instanceVbo);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Only reserves the space; Frame writes each slice before drawing from it.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
        std::string common = shaders::kLightingCommon;
        // Both stages get the same define so that they agree on what passes between them. The
        // shared lighting text goes ahead of the fragment code that uses it.
        lit = Compile(std::string("#define NO_TEXTURE\n") + shaders::kLitVertex,
                      "#define NO_TEXTURE\n" + common + shaders::kLitFragment);
        shadow = Compile(shaders::kShadowVertex, shaders::kShadowFragment);
        water = Compile(shaders::kWaterVertex, common + shaders::kWaterFragment);

        // Grid points are in cell units, 0 to cells, rather than world units; the shader also
        // receives uSize and uGridCells. With 64 cells that makes 65 * 65 = 4225 points and 64 *
        // 64 * 6 = 24576 indices.
        const WaterDraw& w = v.water.front();
        std::vector<glm::vec3> pts;
        std::vector<std::uint32_t> idx;
        for (int j = 0; j <= w.cells; ++j)
            for (int i = 0; i <= w.cells; ++i)
                pts.push_back({float(i), 0.0f, float(j)});
        for (int j = 0; j < w.cells; ++j)
            for (int i = 0; i < w.cells; ++i) {
                // A row holds cells + 1 points, so c is the point one row after a. With 64 cells,
                // j = 1 and i = 2 give a = 67 and c = 132, and the cell becomes triangles 67, 132,
                // 133 and 67, 133, 68.
                std::uint32_t a = std::uint32_t(j * (w.cells + 1) + i), c = a + std::uint32_t(w.cells) + 1;
                idx.insert(idx.end(), {a, c, c + 1, a, c + 1, a + 1});
            }
        GLuint b[2];
        glGenVertexArrays(1, &gridVao);
        glGenBuffers(2, b);
        // The vertex array of the last uploaded mesh is still bound up to here. Binding the grid's
        // own array first keeps the index buffer below from replacing that mesh's indices.
        glBindVertexArray(gridVao);
        glBindBuffer(GL_ARRAY_BUFFER, b[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pts.size() * sizeof(glm::vec3)), pts.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        gridIndices = GLsizei(idx.size());
        glBindVertexArray(0);

        // The side of 1024 is repeated as a constant in Lighting; change them together.
        shadowMap = DepthTexture(1024, 1024, true);
        shadowFbo = DepthTarget(shadowMap);
        // The sea reads depth while the scene's own depth texture is attached for testing.
        // Sampling an attached texture is undefined in GL, hence a second texture that Frame fills
        // by a blit.
        copyDepth = DepthTexture(1280, 720, false);
        copyFbo = DepthTarget(copyDepth);
        sceneDepth = DepthTexture(1280, 720, false);
        // Colour can be a renderbuffer because it is just blitted to the window and not sampled.
        glGenRenderbuffers(1, &sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Points the per-copy attributes at this draw's slice. The caller must have bound d.vao, since
    // the pointers are recorded there. The shadow pass takes the first four vec4s of InstanceData,
    // the lit pass all seven; c = 5 is location 9, at byte 80 of a copy.
    void Instances(const Draw& d, bool all) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint c = 0; c < (all ? 7u : 4u); ++c) {
            glEnableVertexAttribArray(4 + c);
            // Divisor 1 moves the attribute on once per copy instead of once per vertex.
            glVertexAttribDivisor(4 + c, 1);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(std::size_t(d.offset) + c * sizeof(glm::vec4)));
        }
    }
    // Sets the uniforms the lit and water programs have in common and leaves p in use, so a caller
    // can go on setting its own. A name that p lacks gives location -1, which GL ignores, and so
    // one list serves both programs.
    void Lighting(GLuint p, const glm::mat4& viewProjection) {
        glUseProgram(p);
        auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
        glUniformMatrix4fv(u("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniformMatrix4fv(u("uLightViewProjection"), 1, GL_FALSE, &v.sun.shadowLookup[0][0]);
        // The sun may use just part of the map, and Frame sets its viewport to the same
        // shadowTexels. A used width of 512 gives a bound of 0.5.
        glm::vec2 bound = glm::vec2(v.sun.shadowTexels) / 1024.0f;
        glUniform2f(u("uShadowBound"), bound.x, bound.y);
        glm::vec3 toward = -v.sun.direction;
        glUniform3fv(u("uSunToward"), 1, &toward[0]);
        glUniform3fv(u("uSunColor"), 1, &v.sun.color[0]);
        glUniform3fv(u("uAmbientSky"), 1, &v.sun.ambientSky[0]);
        glUniform3fv(u("uAmbientGround"), 1, &v.sun.ambientGround[0]);
        glUniform1f(u("uShadowOn"), 1.0f);
        glUniform1f(u("uShadowStrength"), v.sun.shadowStrength);
        glUniform1f(u("uShadowSoftness"), v.sun.shadowSoftness);
        glUniform2f(u("uShadowTexel"), 1.0f / 1024.0f, 1.0f / 1024.0f);
        glUniform1f(u("uShadowMapSize"), 1024.0f);
        glUniform4f(u("uFog"), v.fog.start, v.fog.end, 1.0f, 0.0f);
        glUniform3fv(u("uFogColor"), 1, &v.fog.color[0]);
        glUniform3fv(u("uCameraPos"), 1, &v.cameraPosition[0]);
        // Texture unit 1, where Frame binds shadowMap.
        glUniform1i(u("uShadowMap"), 1);
        glUniform1f(u("uUnlit"), 0.0f);
    }

    // Draws in a fixed order: instance upload, shadow map, lit meshes into an offscreen target,
    // depth copy, sea, then the blit to the window. The fish list supplies just the count;
    // positions come from FishModel, so the engine's transforms are neither read nor changed.
    void Frame(const std::vector<GameObject*>& fish, float t) {
        // Other draws keep the copies Build gave them. clear() leaves the vectors' capacity, so
        // later frames refill them without growing.
        for (int k = 0; k < 5; ++k)
            draws[std::size_t(k)].copies.clear();
        InstanceData copy;
        copy.emission = {0, 0, 0, 1};
        for (std::size_t i = 0; i < fish.size(); ++i) {
            copy.model = FishModel(i, t);
            draws[i % 5].copies.push_back(copy);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Sends all slices, including the ones that have not changed since the last frame.
        for (const Draw& d : draws)
            glBufferSubData(GL_ARRAY_BUFFER, d.offset, GLsizeiptr(d.copies.size() * sizeof(InstanceData)),
                            d.copies.data());

        // The sun's map, drawn again in full every frame.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, v.sun.shadowTexels.x, v.sun.shadowTexels.y);
        glEnable(GL_DEPTH_TEST);
        // glClear respects the depth mask, so writing has to be on before the clear below. The
        // engine draws in the same context, so state is set here and not assumed.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        // Pushes the stored depth slightly away from the light, more on steep surfaces, so that
        // lit faces don't shadow themselves in stripes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadow);
        // This matrix places geometry in the map; for reading the map back, Lighting passes the
        // separate shadowLookup matrix.
        glUniformMatrix4fv(glGetUniformLocation(shadow, "uViewProjection"), 1, GL_FALSE,
                           &v.sun.lightViewProjection[0][0]);
        for (const Draw& d : draws) {
            glBindVertexArray(d.vao);
            Instances(d, false);
            glDrawElementsInstanced(GL_TRIANGLES, d.indices, GL_UNSIGNED_INT, nullptr, GLsizei(d.copies.size()));
        }
        glDisable(GL_POLYGON_OFFSET_FILL);

        // Lit meshes with fog.
        glm::mat4 viewProjection = v.projection * v.view;
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, 1280, 720);
        glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles count as front faces, so culling GL_BACK drops the counter-clockwise
        // ones.
        glFrontFace(GL_CW);
        Lighting(lit, viewProjection);
        // Unit 1 agrees with uShadowMap in Lighting. Unit 0 is made active again so later binds
        // don't disturb the shadow map.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glActiveTexture(GL_TEXTURE0);
        for (const Draw& d : draws) {
            glBindVertexArray(d.vao);
            Instances(d, true);
            glDrawElementsInstanced(GL_TRIANGLES, d.indices, GL_UNSIGNED_INT, nullptr, GLsizei(d.copies.size()));
        }

        // The sea over a copy of the depth, blended.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo);
        // Runs after the lit meshes, so the copy holds what lies behind the water. A depth blit
        // allows no filter but GL_NEAREST.
        glBlitFramebuffer(0, 0, 1280, 720, 0, 0, 1280, 720, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The sea is still tested against the scene's depth but doesn't write its own.
        glDepthMask(GL_FALSE);
        const WaterDraw& w = v.water.front();
        Lighting(water, viewProjection);
        auto u = [this](const char* n) { return glGetUniformLocation(water, n); };
        glUniformMatrix4fv(u("uView"), 1, GL_FALSE, &v.view[0][0]);
        glUniformMatrix4fv(u("uModel"), 1, GL_FALSE, &w.model[0][0]);
        // Unit 2 receives copyDepth just before the draw.
        glUniform1i(u("uSceneDepth"), 2);
        glUniform3f(u("uClip"), v.nearPlane, v.farPlane, 0.0f);
        glUniform1f(u("uTime"), t);
        glUniform2f(u("uSize"), w.size.x, w.size.y);
        glUniform1f(u("uGridCells"), float(w.cells));
        glUniform4f(u("uCellRect"), 0.0f, 0.0f, float(w.cells), float(w.cells));
        glUniform3f(u("uWave"), w.waveHeight, w.waveLength, w.waveSpeed);
        glUniform4fv(u("uShallow"), 1, &w.shallowColor[0]);
        glUniform4fv(u("uDeep"), 1, &w.deepColor[0]);
        glUniform1f(u("uDepthRange"), w.depthRange);
        glUniform1f(u("uFoamWidth"), w.foamWidth);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, copyDepth);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(gridVao);
        glDrawElements(GL_TRIANGLES, gridIndices, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        // Undoes the sea's settings, so that whatever draws next in this context can write and
        // clear depth.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);

        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Puts the finished colour in the window's framebuffer. There is no buffer swap here, so
        // the baseline's time holds none.
        glBlitFramebuffer(0, 0, 1280, 720, 0, 0, 1280, 720, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }
};

// The moving scene written as bare GL: the baseline for BM_RenderScene/3.
void BM_BareGlMovingScene(benchmark::State& state) {
    // Must come before bare.Build, which reads the captured packet and needs the context. The
    // statics keep the uploads to a single time even when the library calls this function again.
    Scene& s = TheScene();
    static BareFrame bare;
    static bool built = false;
    if (!built) {
        bare.Build(s);
        built = true;
    }
    float t = 0.0f;
    for (auto _ : state)
        bare.Frame(s.fish, t += 1.0f / 60.0f);
    // Each draw is issued twice, for the shadow map and for the lit pass, and the sea adds one: 8
    // draws would give 17.
    state.counters["drawCalls"] = double(bare.draws.size() * 2 + 1);
    const char* shot = std::getenv("AQUARIUM_BENCH_BARE_SHOT");
    if (shot) SavePng(s.window.Capture(), shot);
}
BENCHMARK(BM_BareGlMovingScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
