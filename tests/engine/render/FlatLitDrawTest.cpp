/*
 * Draws real frames in a small window and compares their pixels. One test renders a scene,
 * rebuilds its meshes so that corner sharing is refused, renders it again and expects nearly the
 * same picture. The other moves a camera over a large ground and looks for background showing
 * through. Each test steps the world before it captures, so that the picture reflects the latest
 * meshes and camera. Without a GL context the tests are skipped.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Faceted meshes go to the GPU with their corners shared and are drawn by the flat programs;
// a mesh with one blended face keeps the faceted path. Both must show the same picture.
class FlatLitDraw : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings s;
        s.size = {256, 160};
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        // The window comes first because the device needs its GL context. A machine without one
        // skips the test, while shaders that fail to build are a real failure.
        if (!window.Open(s)) GTEST_SKIP() << "no GL context here";
        auto device = GlDevice::Create();
        ASSERT_NE(device, nullptr) << "shaders failed to build";
        Renderer::Of(w.world()).SetDevice(std::move(device));
    }
    // Drops the device while the window is still open. Members are destroyed in reverse order,
    // window before world, so a device left in the world's renderer would outlive its context.
    // After a skipped SetUp the window is not open and there is nothing to drop.
    void TearDown() override {
        if (window.IsOpen()) Renderer::Of(w.world()).SetDevice(nullptr);
    }

    MeshRenderer* Add(Mesh mesh, Color color, glm::vec3 pos, glm::vec3 euler = {}) {
        GameObject* g = w->CreateObject("Part");
        g->transform().SetPosition(pos);
        g->transform().SetEulerAngles(euler);
        auto* r = g->AddComponent<MeshRenderer>();
        r->material.color = color;
        r->SetMesh(std::make_shared<const Mesh>(std::move(mesh)));
        // Remembered so that FacetAll can find the meshes again; the pointers are not owned here.
        parts.push_back(r);
        return r;
    }

    // A sunlit, fogged, shadowed scene with glow, a texture and a swimmer under the sea.
    void BuildScene() {
        GameObject* cam = w->CreateObject("Camera");
        cam->transform().SetPosition({0, 8, -3});
        cam->transform().LookAt({0, 0, 3});
        cam->AddComponent<Camera>()->backgroundColor = {0.3f, 0.5f, 0.8f, 1};
        GameObject* sun = w->CreateObject("Sun");
        sun->transform().SetEulerAngles({55, 30, 0});
        sun->AddComponent<Light>()->shadowStrength = 0.7f;
        auto* fog = w->CreateObject("Fog")->AddComponent<Fog>();
        fog->start = 4.0f;
        fog->end = 22.0f;

        // The ground lies at 0.15 where x and z have the same sign and at -0.15 elsewhere, which
        // puts steep faces along the axes.
        Mesh ground =
            MeshKit::Plane({14, 10}, {14, 10}, [](float x, float z) { return 0.15f * (x * z > 0 ? 1.0f : -1.0f); });
        // One colour for each triangle. Stepping t by 3 gives t % 4 = 0, 3, 2, 1, so neighbours in
        // the list differ in red, from 0.3 to 0.6.
        for (std::size_t t = 0; t < ground.indices.size(); t += 3)
            for (std::size_t k = 0; k < 3; ++k)
                ground.vertices[ground.indices[t + k]].color = {0.3f + 0.1f * float(t % 4), 0.7f, 0.3f, 1};
        Add(std::move(ground), Color::White(), {0, 0, 2});
        Add(MeshKit::Sphere(1.0f, 10, 7), {0.9f, 0.3f, 0.2f, 1}, {-2, 1.2f, 0});
        Add(MeshKit::Box({1.5f, 1.5f, 1.5f}), {0.3f, 0.3f, 0.9f, 1}, {2, 0.9f, 1}, {0, 35, 0})->material.emission = {
            0.2f, 0.1f, 0.0f, 1};
        std::vector<std::uint8_t> pixels(4 * 4 * 4);
        // Every fourth byte is alpha and stays at 255; the others follow a fixed pattern, so each
        // run uses the same texture.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t(i % 4 == 3 ? 255 : (i * 37) % 256);
        Image checker(4, 4);
        checker.rgba = pixels;
        TextureStore::Instance().Add(std::move(checker), "flat-lit-checker");
        MeshRenderer* textured = Add(MeshKit::Box({1.2f, 1.2f, 1.2f}), Color::White(), {0, 0.7f, -1.5f});
        textured->material.texture = "flat-lit-checker";
        textured->material.emission = {0.0f, 0.15f, 0.1f, 1};

        // The sea over the far part, a swimmer in it drawn over the water.
        GameObject* sea = w->CreateObject("Sea");
        sea->transform().SetPosition({0, 0.6f, 5.5f});
        auto* water = sea->AddComponent<WaterSurface>();
        water->size = {14, 4};
        // The two captures are taken at different steps, and moving waves would make them differ
        // whatever the meshes do.
        water->waveHeight = 0.0f;
        // A radius of 0.5 around y 0.1 puts the top at 0.6, level with the sea.
        Add(MeshKit::Sphere(0.5f, 8, 5), {1.0f, 0.5f, 0.1f, 1}, {0.5f, 0.1f, 4.5f});
    }

    // One zero-area face with blended corners: ShareFlatCorners refuses the mesh.
    void FacetAll() {
        for (MeshRenderer* r : parts) {
            // The renderer holds its mesh as const, so the change is made on a copy that then
            // replaces it.
            Mesh m = *r->GetMesh();
            const glm::vec3 p = m.vertices.front().position;
            for (int k = 0; k < 3; ++k) {
                MeshVertex v;
                // All three corners sit on an existing vertex, so the added face covers no pixels
                // and does not widen the mesh's bounds. Its red values of 0, 0.5 and 1 are what
                // make it blended.
                v.position = p;
                v.normal = {0, 1, 0};
                v.color = {float(k) * 0.5f, 1, 1, 1};
                m.vertices.push_back(v);
                m.indices.push_back(std::uint32_t(m.vertices.size() - 1));
            }
            r->SetMesh(std::make_shared<const Mesh>(std::move(m)));
        }
    }

    test::TestWorld w;
    Window window;
    std::vector<MeshRenderer*> parts;
};

TEST_F(FlatLitDraw, SharedCornersShowWhatFacetedMeshesShow) {
    BuildScene();
    w.Step(3);
    const Image flat = window.Capture();
    // Only the meshes change between the captures, with scene and camera left alone, so a
    // difference points to the drawing path.
    FacetAll();
    w.Step(3);
    const Image faceted = window.Capture();
    ASSERT_EQ(flat.rgba.size(), faceted.rgba.size());

    std::size_t off = 0, differ = 0, background = 0;
    int worst = 0;
    for (std::size_t i = 0; i < flat.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(flat.rgba[i + c]) - int(faceted.rgba[i + c])));
        worst = std::max(worst, d);
        differ += d > 0;
        off += d > 2;
        // Counts pixels whose red and blue match the camera's background: 0.3 * 255 is about 77
        // and 0.8 * 255 is 204.
        background += std::abs(int(flat.rgba[i]) - 77) <= 1 && std::abs(int(flat.rgba[i + 2]) - 204) <= 1;
    }
    const std::size_t pixels = flat.rgba.size() / 4;
    // Two blank pictures would match perfectly, so the scene must first be shown to cover at least
    // half the frame.
    EXPECT_LT(background, pixels / 2) << "the scene fills the frame";
    // Rounding may move a blended value by a step; nothing shows more than that.
    EXPECT_LE(off, pixels / 1000) << differ << " pixels differ, worst by " << worst;
}

// A ground far larger than the view is drawn only in its chunks in view: none of it may be
// missing, wherever it stands, however it is turned and scaled.
TEST_F(FlatLitDraw, ChunkedGroundLeavesNoGapInView) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({4, 6, -9});
    cam->transform().LookAt({5, 0, -7});
    // Magenta cannot come from the green ground, so a pixel with high red and blue and almost no
    // green is a hole.
    cam->AddComponent<Camera>()->backgroundColor = {1, 0, 1, 1};
    w->CreateObject("Sun")->AddComponent<Light>();
    // 60 by 50 cells of two triangles each make 6000 triangles.
    Mesh ground = MeshKit::Plane({60, 50}, {60, 50}, [](float x, float z) { return 0.1f * std::sin(x + z); });
    // Rotation and uneven scale are both set, because a chunk's box must be carried through the
    // whole transform before it is tested against the view.
    Add(std::move(ground), {0.3f, 0.7f, 0.3f, 1}, {10, 0, -5}, {0, 30, 0})
        ->gameObject()
        .transform()
        .SetLocalScale({1.2f, 1, 0.8f});
    // The camera looks from (4, 6, -9), (7, 6, -7) and (10, 6, -5) in turn with its rotation
    // unchanged, so different chunks come into view.
    for (int step = 0; step < 3; ++step) {
        w.Step(2);
        const Image img = window.Capture();
        std::size_t gaps = 0;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4)
            gaps += img.rgba[i] > 240 && img.rgba[i + 1] < 15 && img.rgba[i + 2] > 240;
        EXPECT_EQ(gaps, 0u) << "step " << step;
        cam->transform().SetPosition(cam->transform().Position() + glm::vec3(3, 0, 2));
    }
}

} // namespace
} // namespace engine
