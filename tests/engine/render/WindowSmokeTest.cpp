#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace engine {
namespace {

// A real window on the offscreen driver: the frame must show the scene, not a blank buffer.
class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings s;
        s.size = {192, 128};
        s.vsync = false;
        s.frameCap = FrameCap::Unlimited;
        if (!window.Open(s)) GTEST_SKIP() << "no GL context here";
        auto device = GlDevice::Create();
        ASSERT_NE(device, nullptr) << "shaders failed to build";
        Renderer::Of(w.world()).SetDevice(std::move(device));
    }
    void TearDown() override {
        if (window.IsOpen()) Renderer::Of(w.world()).SetDevice(nullptr);
    }

    MeshRenderer* Add(const char* name, MeshShape shape, Color color, glm::vec3 pos) {
        GameObject* g = w->CreateObject(name);
        g->transform().SetPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->material.color = color;
        r->SetShape(shape);
        return r;
    }
    // A wide flat box whose top is at `top`.
    MeshRenderer* AddGround(const char* name, Color color, float top = 0.0f) {
        MeshShape ground;
        ground.shape = "box";
        ground.size = {30, 0.2f, 30};
        return Add(name, ground, color, {0, top - 0.1f, 0});
    }
    // A sun slanting down from -x that casts shadows.
    void AddShadowSun() {
        GameObject* sun = w->CreateObject("Sun");
        sun->transform().SetForward(glm::normalize(glm::vec3(1, -1, 0)));
        sun->AddComponent<Light>()->shadowStrength = 0.8f;
    }
    // A grey ground under the shadow sun, seen from above and behind; returns its camera.
    Camera* AddShadowStage() {
        GameObject* cam = w->CreateObject("Camera");
        cam->transform().SetPosition({0, 6, -6});
        cam->transform().LookAt({0, 0, 0});
        AddShadowSun();
        AddGround("Ground", {0.8f, 0.8f, 0.8f, 1});
        return cam->AddComponent<Camera>();
    }
    // Average colour of a small square around (x, y) in a top-left based image.
    static glm::vec3 At(const Image& img, int x, int y) {
        glm::vec3 sum{0.0f};
        int n = 0;
        for (int j = y - 2; j <= y + 2; ++j)
            for (int i = x - 2; i <= x + 2; ++i) {
                const std::uint8_t* p = img.Pixel(i, j);
                sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
                ++n;
            }
        return sum / float(n);
    }

    test::TestWorld w;
    Window window;
};

TEST_F(WindowSmoke, FrameShowsBackgroundGroundAndBoxWhereTheyAre) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({0, 3, -8});
    cam->transform().LookAt({0, 0.5f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
    GameObject* sun = w->CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    AddGround("Ground", {0.1f, 0.8f, 0.1f, 1});
    MeshShape box;
    box.size = {2, 2, 2};
    Add("Box", box, {0.95f, 0.1f, 0.1f, 1}, {0, 1, 0});

    // A UI quad in the top-left corner, drawn over the 3D image.
    DrawList2D ui;
    glm::vec2 corners[4] = {{4, 4}, {24, 4}, {24, 24}, {4, 24}};
    glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ui.AddQuad(corners, uvs, {1, 1, 0, 1}, {});
    auto& queue = RenderQueue::Of(w.world());
    auto keep = w.world().AddHook(Stage::Late, 0, [&] { queue.Submit2D(&ui); });

    w.Step(2);
    Image img = window.Capture();
    ASSERT_EQ(img.width, 192);
    SavePng(img, std::string(AQUARIUM_BINARY_DIR) + "/render-smoke.png");

    glm::vec3 centre = camera->WorldToScreenPoint({0, 1, 0});
    glm::vec3 box3 = At(img, int(centre.x), int(centre.y));
    EXPECT_GT(box3.r, 0.4f);
    EXPECT_LT(box3.g, 0.25f);
    glm::vec3 sky = At(img, 96, 6);
    EXPECT_NEAR(sky.b, 0.9f, 0.08f);
    EXPECT_LT(sky.r, 0.2f);
    glm::vec3 groundPx = camera->WorldToScreenPoint({4, 0, 2});
    glm::vec3 g3 = At(img, int(groundPx.x), int(groundPx.y));
    EXPECT_GT(g3.g, 0.3f);
    EXPECT_GT(g3.g, g3.r * 2.0f);
    glm::vec3 uiPx = At(img, 14, 14);
    EXPECT_GT(uiPx.r, 0.9f);
    EXPECT_GT(uiPx.g, 0.9f);
    EXPECT_LT(uiPx.b, 0.1f);
    EXPECT_GT(Renderer::Of(w.world()).Stats().drawCalls, 0);
}

// Glyph atlases go to the GPU as alpha only: they must still draw as white, tinted, with that alpha.
TEST_F(WindowSmoke, AlphaOnlyTextureDrawsWhiteWithItsAlpha) {
    GameObject* cam = w->CreateObject("Camera");
    cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
    std::vector<std::uint8_t> alpha(8 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            alpha[std::size_t(y) * 8 + std::size_t(x)] = 255; // left half covered
    const TextureId glyphs = TextureStore::Instance().Add(Image::WhiteAlpha(8, 8, alpha));

    DrawList2D ui;
    glm::vec2 corners[4] = {{8, 8}, {72, 8}, {72, 72}, {8, 72}};
    glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ui.AddQuad(corners, uvs, {1, 0.5f, 0, 1}, glyphs);
    auto& queue = RenderQueue::Of(w.world());
    auto keep = w.world().AddHook(Stage::Late, 0, [&] { queue.Submit2D(&ui); });
    w.Step(2);
    Image img = window.Capture();

    glm::vec3 covered = At(img, 20, 40), clear = At(img, 60, 40);
    EXPECT_NEAR(covered.r, 1.0f, 0.05f);
    EXPECT_NEAR(covered.g, 0.5f, 0.05f);
    EXPECT_LT(covered.b, 0.05f);
    EXPECT_NEAR(clear.b, 0.9f, 0.08f) << "no alpha: the background shows";
    EXPECT_LT(clear.r, 0.2f);
}

// The shadow map is kept while nothing moves; a moved caster must take its shadow along.
TEST_F(WindowSmoke, ShadowFollowsACasterThatMovesAfterStillFrames) {
    Camera* camera = AddShadowStage();
    MeshShape box;
    box.size = {1, 1, 1};
    MeshRenderer* caster = Add("Box", box, {0.9f, 0.2f, 0.2f, 1}, {0, 0.5f, 0});

    auto brightness = [&](glm::vec3 world) {
        Image img = window.Capture();
        glm::vec3 p = camera->WorldToScreenPoint(world);
        glm::vec3 c = At(img, int(p.x), int(p.y));
        return c.r + c.g + c.b;
    };
    const glm::vec3 inShadow{1.1f, 0, 0}, open{-2.5f, 0, 0};
    w.Step(3);
    float lit = brightness(open);
    EXPECT_LT(brightness(inShadow), lit * 0.8f) << "shadow beside the box, away from the sun";

    caster->transform().SetPosition({-6, 0.5f, 6});
    w.Step();
    EXPECT_NEAR(brightness(inShadow), lit, lit * 0.05f) << "the old shadow was kept";
    caster->transform().SetPosition({0, 0.5f, 0});
    w.Step();
    EXPECT_LT(brightness(inShadow), lit * 0.8f);

    // Creeping a hair a frame (less than a texel each time) still carries the shadow along.
    for (int i = 1; i <= 500; ++i) {
        caster->transform().SetPosition({0, 0.5f, -0.004f * float(i)});
        w.Step();
    }
    EXPECT_NEAR(brightness(inShadow), lit, lit * 0.05f) << "the shadow stayed where the box began";
    EXPECT_LT(brightness(inShadow + glm::vec3(0, 0, -2.0f)), lit * 0.8f);
}

// A swaying tree's shadow layer is kept while a fish swims past and only the fish's layer is
// drawn again; both shadows show where their casters are, and the tree's goes along when it is moved.
TEST_F(WindowSmoke, SwayingShadowIsKeptWhileOnlyTheFishMoves) {
    Camera* camera = AddShadowStage();
    MeshShape box;
    box.size = {1, 1, 1};
    MeshRenderer* tree = Add("Tree", box, {0.2f, 0.7f, 0.2f, 1}, {-2, 0.5f, 0});
    MeshRenderer* fish = Add("Fish", box, {0.9f, 0.4f, 0.1f, 1}, {2, 0.5f, -3});
    auto& device = static_cast<GlDevice&>(Renderer::Of(w.world()).Device());
    auto brightness = [&](glm::vec3 world) {
        Image img = window.Capture();
        glm::vec3 p = camera->WorldToScreenPoint(world);
        glm::vec3 c = At(img, int(p.x), int(p.y));
        return c.r + c.g + c.b;
    };
    auto frame = [&](int i) {
        tree->transform().SetRotation(
            glm::angleAxis(glm::radians(0.5f * std::sin(0.4f * float(i))), glm::vec3(0, 0, 1)));
        fish->transform().SetPosition({2, 0.5f, -3.0f + 0.03f * float(i)});
        w.Step();
    };
    int i = 0;
    for (; i < std::max(Renderer::kStillFrames, Renderer::kSwayFrames) + 5; ++i)
        frame(i);
    const GlDevice::ShadowDraws before = device.ShadowLayerDraws();
    for (int k = 0; k < 20; ++k, ++i)
        frame(i);
    const GlDevice::ShadowDraws after = device.ShadowLayerDraws();
    EXPECT_EQ(after.still, before.still);
    EXPECT_EQ(after.swaying, before.swaying) << "the tree's shadow was drawn again for the fish";
    EXPECT_GE(after.travelling - before.travelling, 5);

    const float lit = brightness({0, 0, 2.5f});
    const float fishZ = -3.0f + 0.03f * float(i - 1);
    EXPECT_LT(brightness({-0.9f, 0, 0}), lit * 0.8f) << "beside the tree, away from the sun";
    EXPECT_LT(brightness({3.1f, 0, fishZ}), lit * 0.8f) << "beside the fish where it is now";
    EXPECT_NEAR(brightness({3.1f, 0, fishZ - 1.5f}), lit, lit * 0.05f) << "the fish's shadow stayed behind";

    tree->transform().SetPosition({-2, 0.5f, 2});
    frame(i++);
    EXPECT_NEAR(brightness({-0.9f, 0, 0}), lit, lit * 0.05f) << "the tree's shadow stayed behind";
    EXPECT_LT(brightness({-0.9f, 0, 2}), lit * 0.8f);
    EXPECT_LT(brightness({3.1f, 0, fishZ + 0.03f}), lit * 0.8f);
}

// Anti-aliasing is on by default where the driver has it: a slanted edge then shows blended
// pixels between the box and the sky; switched off, only the two colours.
TEST_F(WindowSmoke, AntiAliasingBlendsEdgesAndSwitchesOff) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -6});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    MeshShape box;
    box.size = {2, 2, 2};
    MeshRenderer* r = Add("Box", box, {1, 0, 0, 1}, {0, 0, 0});
    r->material.unlit = true;
    r->transform().SetEulerAngles({0, 0, 17});
    auto blended = [&] {
        w.Step(2);
        Image img = window.Capture();
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.Pixel(x, y);
                n += p[0] > 40 && p[0] < 215 && p[2] > 40 && p[2] < 215 ? 1 : 0;
            }
        return n;
    };
    Renderer& renderer = Renderer::Of(w.world());
    EXPECT_TRUE(renderer.AntiAliasing());
    const int smooth = blended();
    if (renderer.Device().Samples() == 1) GTEST_SKIP() << "no multisampling in this driver";
    EXPECT_GT(smooth, 40) << "the box's four edges each cross many rows";
    renderer.SetAntiAliasing(false);
    EXPECT_EQ(blended(), 0);
    EXPECT_EQ(renderer.Device().Samples(), 1);
    renderer.SetAntiAliasing(true);
    EXPECT_GT(blended(), 40) << "back on";
}

// A post's shadow starts at its foot, not a hand's width off it (seen from straight above,
// close up): the bias of the lookup is a texel or two, whatever depth the light's box spans.
TEST_F(WindowSmoke, ShadowStartsAtTheFootOfAPost) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({0.5f, 8, 0});
    cam->transform().LookAt({0.5f, 0, 0.001f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 15;
    AddShadowSun();
    AddGround("Ground", {0.8f, 0.8f, 0.8f, 1});
    MeshShape post;
    post.size = {0.6f, 2, 0.6f};
    Add("Post", post, {0.5f, 0.3f, 0.1f, 1}, {0, 1, 0});
    w.Step(3);
    Image img = window.Capture();
    auto brightness = [&](glm::vec3 world) {
        glm::vec3 p = camera->WorldToScreenPoint(world);
        glm::vec3 c = At(img, int(p.x), int(p.y));
        return c.r + c.g + c.b;
    };
    const float lit = brightness({0.5f, 0, -0.6f});
    EXPECT_LT(brightness({0.37f, 0, 0}), lit * 0.8f) << "the ground at the foot, away from the sun";
    EXPECT_LT(brightness({1.2f, 0, 0}), lit * 0.8f);
}

// A fish in the sea keeps its colour: the water over it tints it but neither foams white nor
// washes it with the shallow colour, which belongs to the sand.
TEST_F(WindowSmoke, FishUnderTheSeaKeepItsColour) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({0, 6, -4});
    cam->transform().LookAt({0, -0.5f, 0});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* sun = w->CreateObject("Sun");
    sun->transform().SetEulerAngles({60, 30, 0});
    sun->AddComponent<Light>();
    AddGround("Floor", {0.6f, 0.5f, 0.3f, 1}, -5.9f);
    MeshShape body;
    body.size = {1.2f, 0.5f, 0.6f};
    Add("Fish", body, {1.0f, 0.45f, 0.05f, 1}, {0, -0.45f, 0});
    auto* water = w->CreateObject("Sea")->AddComponent<WaterSurface>();
    water->size = {40, 40};
    water->shallowColor = {0.42f, 0.93f, 0.9f, 0.22f};
    water->deepColor = {0.07f, 0.4f, 0.72f, 0.88f};
    water->depthRange = 6.5f;
    water->foamWidth = 0.4f;
    water->waveHeight = 0.0f;
    w.Step(3);
    Image img = window.Capture();
    glm::vec3 p = camera->WorldToScreenPoint({0, -0.2f, 0});
    glm::vec3 fish = At(img, int(p.x), int(p.y));
    EXPECT_GT(fish.r, fish.b + 0.15f) << "still orange, not white-blue: " << fish.r << " " << fish.g << " " << fish.b;
    EXPECT_GT(fish.r, fish.g);
}

// The sea is shallow-coloured over a shelf and deep over the deep floor, with no shadowing sun;
// the shelf moved and left still, the colours follow it.
TEST_F(WindowSmoke, SeaIsShallowOverTheShelfAndFollowsItWhenMoved) {
    GameObject* cam = w->CreateObject("Camera");
    cam->transform().SetPosition({0, 12, -2});
    cam->transform().LookAt({0, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* sun = w->CreateObject("Sun");
    sun->transform().SetEulerAngles({60, 30, 0});
    sun->AddComponent<Light>();
    AddGround("Deep Floor", {0.6f, 0.5f, 0.3f, 1}, -8.0f);
    MeshShape slab;
    slab.size = {6, 0.2f, 60};
    MeshRenderer* shelf = Add("Shelf", slab, {0.6f, 0.5f, 0.3f, 1}, {4, -0.5f, 0});
    auto* water = w->CreateObject("Sea")->AddComponent<WaterSurface>();
    water->size = {40, 40};
    water->waveHeight = 0.0f;
    water->foamWidth = 0.0f;
    const glm::vec3 shallow = glm::vec3(water->shallowColor.ToVec4());

    auto colourAt = [&](glm::vec3 world) {
        Image img = window.Capture();
        glm::vec3 p = camera->WorldToScreenPoint(world);
        return At(img, int(p.x), int(p.y));
    };
    auto towardShallow = [&](glm::vec3 c) { return glm::dot(c, shallow) / glm::length(c); };
    w.Step(Renderer::kStillFrames + 3);
    glm::vec3 overShelf = colourAt({4, 0, 0}), overDeep = colourAt({-4, 0, 0});
    EXPECT_GT(overShelf.g, overDeep.g + 0.15f) << "shelf " << overShelf.g << ", deep " << overDeep.g;
    EXPECT_GT(towardShallow(overShelf), towardShallow(overDeep));

    shelf->transform().SetPosition({-4, -0.5f, 0});
    w.Step(Renderer::kStillFrames + 3);
    overShelf = colourAt({-4, 0, 0});
    overDeep = colourAt({4, 0, 0});
    EXPECT_GT(overShelf.g, overDeep.g + 0.15f) << "moved shelf " << overShelf.g << ", deep " << overDeep.g;
}

// Foam rings whatever stands out of the water: a post thinner than the sea floor bake's texels
// over deep water, where the floor's depth alone would show none.
class SeaFoam : public WindowSmoke {
protected:
    void SetUpSea() {
        GameObject* cam = w->CreateObject("Camera");
        cam->transform().SetPosition({0, 6, -1});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->AddComponent<Camera>();
        GameObject* sun = w->CreateObject("Sun");
        sun->transform().SetEulerAngles({60, 30, 0});
        auto* light = sun->AddComponent<Light>();
        light->shadows = false;
        light->intensity = 0.3f; // no glare off the water to pass for foam
        AddGround("Deep Floor", {0.6f, 0.5f, 0.3f, 1}, -8.0f);
        water = w->CreateObject("Sea")->AddComponent<WaterSurface>();
        water->size = {60, 60};
        water->waveHeight = 0.0f;
        water->foamWidth = 0.4f;
    }
    MeshRenderer* AddPost(glm::vec3 at) {
        MeshShape post;
        post.shape = "cylinder";
        post.radius = 0.14f;
        post.height = 9.0f;
        post.segments = 6;
        return Add("Post", post, {0.45f, 0.3f, 0.2f, 1}, at);
    }
    // Brightness of the water `from` metres off `centre` along x, and well away from it.
    std::pair<float, float> NearAndFar(glm::vec3 centre, float from) {
        Image img = window.Capture();
        auto bright = [&](glm::vec3 p) {
            glm::vec3 s = camera->WorldToScreenPoint(p);
            glm::vec3 c = At(img, int(s.x), int(s.y));
            return (c.r + c.g + c.b) / 3.0f;
        };
        return {bright(centre + glm::vec3(from, 0, 0)),
                bright(centre + glm::vec3(from + std::copysign(2.5f, from), 0, 0))};
    }
    Camera* camera = nullptr;
    WaterSurface* water = nullptr;
};

TEST_F(SeaFoam, RingsAStillPostStandingInDeepWater) {
    SetUpSea();
    AddPost({0.3f, -3.5f, 0.2f});
    w.Step(Renderer::kStillFrames + 3);
    auto [near, far] = NearAndFar({0.3f, 0, 0.2f}, 0.3f);
    EXPECT_GT(near, far + 0.2f) << "by the post " << near << ", open water " << far;

    // Moved and left still, the ring goes with it.
    w->Find("Post")->transform().SetPosition({-1.7f, -3.5f, 0.2f});
    w.Step(Renderer::kRestlessStillFrames + 3);
    std::tie(near, far) = NearAndFar({-1.7f, 0, 0.2f}, 0.3f); // the side the post does not lean over
    EXPECT_GT(near, far + 0.2f) << "moved post " << near << ", open water " << far;
    auto [old, oldFar] = NearAndFar({0.3f, 0, 0.2f}, 0.3f);
    EXPECT_LT(old, oldFar + 0.1f) << "ring left where the post was";
}

// A float drifting through the surface is never still long enough for the bake: the ring must
// come with it, round its long side, and leave no trail where it was.
TEST_F(SeaFoam, RingsAFloatMovingThroughTheSurface) {
    SetUpSea();
    MeshShape hull;
    hull.size = {1.6f, 0.4f, 0.5f};
    MeshRenderer* boat = Add("Float", hull, {0.9f, 0.2f, 0.2f, 1}, {-1.0f, 0.0f, 0.0f});
    auto drift = w.world().AddHook(
        Stage::Late, 0, [&] { boat->transform().SetPosition(boat->transform().Position() + glm::vec3(0.03f, 0, 0)); });
    w.Step(Renderer::kStillFrames + 3);
    const glm::vec3 at = boat->transform().Position();
    Image img = window.Capture();
    auto bright = [&](glm::vec3 p) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        glm::vec3 c = At(img, int(s.x), int(s.y));
        return (c.r + c.g + c.b) / 3.0f;
    };
    // A hand's breadth off its side and its end, where the foam is thick.
    const float side = bright(at + glm::vec3(0, 0, -0.35f)), open = bright(at + glm::vec3(0, 0, 2.0f));
    const float end = bright(at + glm::vec3(-0.9f, 0, 0)), behind = bright(at + glm::vec3(-2.0f, 0, 0));
    EXPECT_GT(side, open + 0.15f) << "beside the float " << side << ", open water " << open;
    EXPECT_GT(end, open + 0.15f) << "off its end " << end;
    EXPECT_LT(behind, open + 0.1f) << "where it was " << behind;
}

// Single-sampled at full size the views draw straight into the window: the picture must be the
// one the scene target gives, and switching to smoothing or a lower scale and back must work.
TEST_F(SeaFoam, DrawingStraightIntoTheWindowGivesTheTargetsPicture) {
    SetUpSea();
    AddShadowSun();
    AddPost({0.3f, -3.5f, 0.2f});
    MeshShape box;
    box.size = {1, 1, 1};
    Add("Box", box, {0.9f, 0.3f, 0.1f, 1}, {-1.5f, 0.3f, 1.0f});
    water->waveSpeed = 0.0f; // the foam's width follows the waves even when they are flat
    Renderer& renderer = Renderer::Of(w.world());
    auto* device = dynamic_cast<GlDevice*>(&renderer.Device());
    ASSERT_NE(device, nullptr);
    renderer.SetAntiAliasing(false);
    auto frame = [&](bool direct, bool smooth, float scale) {
        device->SetDirectToWindow(direct);
        renderer.SetAntiAliasing(smooth);
        renderer.SetRenderScale(scale);
        w.Step(Renderer::kStillFrames + 3);
        return window.Capture();
    };
    const Image target = frame(false, false, 1.0f);
    EXPECT_FALSE(device->DrawsDirect());
    const Image direct = frame(true, false, 1.0f);
    ASSERT_TRUE(device->DrawsDirect()) << "the window was made without a depth buffer";
    ASSERT_EQ(direct.rgba.size(), target.rgba.size());
    int differ = 0, worst = 0;
    for (std::size_t i = 0; i < direct.rgba.size(); ++i) {
        const int d = std::abs(int(direct.rgba[i]) - int(target.rgba[i]));
        worst = std::max(worst, d);
        differ += d > 2;
    }
    EXPECT_LE(differ, int(direct.rgba.size() / 1000)) << "worst channel difference " << worst;

    // Smoothing and a lower scale go back through the target; back again, the same picture.
    frame(true, true, 1.0f);
    EXPECT_FALSE(device->DrawsDirect());
    frame(true, false, 0.5f);
    EXPECT_FALSE(device->DrawsDirect());
    const Image again = frame(true, false, 1.0f);
    EXPECT_TRUE(device->DrawsDirect());
    int changed = 0;
    for (std::size_t i = 0; i < again.rgba.size(); ++i)
        changed += std::abs(int(again.rgba[i]) - int(direct.rgba[i])) > 2;
    EXPECT_LE(changed, int(again.rgba.size() / 1000));
}

} // namespace
} // namespace engine
