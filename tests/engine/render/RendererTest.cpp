/*
 * Runs small worlds against a device that draws nothing and checks the view packet and statistics
 * the renderer builds on each step. A test places objects, steps the world, then reads batches
 * from the last view; a batch names a range in the packet's shared instance array, so tests find
 * an object by the translation in its model matrix. Fixtures install the device before the first
 * step, because without one no view is built. The shadow tests step many frames on end, since
 * whether a caster counts as still, swaying or travelling depends on its recent poses. The last
 * tests cover screenshot file names and saving without a device.
 */
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WaterSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace engine {
namespace {

// The null device draws nothing, but culling, batching and sorting are real.
class NullRendererFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The device has to be in place before any step, or the renderer builds no view and the
        // packets stay empty.
        Renderer::Of(w.world()).SetDevice(std::make_unique<NullRenderDevice>());
        GameObject* c = w->CreateObject("Camera");
        c->transform().SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        cube.shape = "box";
    }
    // Creates one box with its own object. The caller gets the renderer to adjust it further,
    // while the object stays in the world, which is also where it is destroyed.
    MeshRenderer* Add(glm::vec3 pos, Color color = Color::White(), std::string texture = {}) {
        GameObject* g = w->CreateObject("Thing");
        g->transform().SetPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetShape(cube);
        r->material.color = color;
        r->material.texture = std::move(texture);
        return r;
    }
    // Steps the world once, then hands out the renderer's own last view rather than a copy. With
    // several cameras that is the one drawn last. Tests that compare frames copy the value they
    // need before calling this again.
    const ViewPacket& Frame() {
        w.Step();
        return Renderer::Of(w.world()).LastView();
    }
    test::TestWorld w;
    Camera* camera = nullptr;
    MeshShape cube;
};

using HeadlessRendering = NullRendererFixture;

TEST_F(HeadlessRendering, CopiesOfOneMeshDrawAsOneInstancedCallWhateverTheirColour) {
    // Fills a grid of 10 by 5 by 6 places, so no two boxes coincide: i = 299 lands at (4, 4, 5).
    // Red alternates between 0.2 and 1, which must not split the batch.
    for (int i = 0; i < 300; ++i)
        Add({float(i % 10) - 5, float(i / 10 % 5), float(i / 50)}, {i % 2 ? 1.0f : 0.2f, 0, 0, 1});
    const ViewPacket& v = Frame();
    ASSERT_EQ(v.opaque.size(), 1u);
    EXPECT_EQ(v.opaque[0].instanceCount, 300u);
    EXPECT_EQ(Renderer::Of(w.world()).Stats().drawCalls, 1);
}

TEST_F(HeadlessRendering, TexturesSplitBatchesAndTransparentOnesSortBackToFront) {
    // The store is shared by the whole process, so the name is chosen to be particular to this
    // test; the material below refers to the texture by that name.
    TextureStore::Instance().Add(Image(2, 2), "renderer_test_tex");
    Add({0, 0, 0});
    Add({1, 0, 0}, Color::White(), "renderer_test_tex");
    // Added at depths 2, 6 and 4, so neither the order of creation nor its reverse gives the
    // expected 6, 4, 2.
    Add({0, 0, 2}, {1, 1, 1, 0.5f});
    Add({0, 0, 6}, {1, 1, 1, 0.5f});
    Add({0, 0, 4}, {1, 1, 1, 0.5f});
    const ViewPacket& v = Frame();
    EXPECT_EQ(v.opaque.size(), 2u);
    ASSERT_EQ(v.transparent.size(), 1u) << "neighbours of one kind still merge";
    ASSERT_EQ(v.transparent[0].instanceCount, 3u);
    // Starts beyond any depth in the scene so that the first instance passes, after which each one
    // must lie nearer than the one before.
    float last = 1e9f;
    for (std::uint32_t i = 0; i < 3; ++i) {
        float z = v.instances[v.transparent[0].firstInstance + i].model[3].z;
        EXPECT_LT(z, last) << "far first";
        last = z;
    }
}

TEST_F(HeadlessRendering, OutOfViewDisabledAndMaskedRenderersAreNotDrawn) {
    Add({0, 0, 0});
    Add({0, 0, -30}); // behind the camera
    Add({500, 0, 0}); // far off to the side
    Add({0, 1, 0})->SetEnabled(false);
    MeshRenderer* hidden = Add({0, -1, 0});
    hidden->gameObject().SetLayer(5);
    // Clears bit 5 alone, so the camera still sees the default layer of the other objects.
    camera->cullingMask &= ~(1u << 5);
    MeshRenderer* inactive = Add({1, 1, 0});
    inactive->gameObject().SetActive(false);
    const ViewPacket& v = Frame();
    EXPECT_EQ(v.instances.size(), 1u);
    // Just the two boxes outside the view count as culled. The disabled, masked and inactive ones
    // are left out of the frame without adding to this number.
    EXPECT_EQ(Renderer::Of(w.world()).Stats().culled, 2);
}

// Asks IsVisible without stepping the world, so the answers must follow the camera's current
// transform and enabled state rather than the last frame built.
TEST_F(HeadlessRendering, VisibilityIgnoresEnabledButNeedsTheView) {
    MeshRenderer* front = Add({0, 0, 0});
    MeshRenderer* behind = Add({0, 0, -30});
    front->SetEnabled(false);
    EXPECT_TRUE(front->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    // Half a turn about y makes the camera at z = -10 look along -z, which swaps the two answers:
    // z = -30 comes into view and z = 0 falls behind.
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(front->IsVisible());
    EXPECT_TRUE(behind->IsVisible());
    camera->SetEnabled(false);
    EXPECT_FALSE(behind->IsVisible()) << "no camera, nothing is seen";
}

TEST_F(HeadlessRendering, DestroyedRenderersLeaveTheFrame) {
    MeshRenderer* r = Add({0, 0, 0});
    Add({1, 0, 0});
    w->Destroy(&r->gameObject());
    // Together with the step inside Frame, two steps pass after Destroy, so the test does not fix
    // which of them removes the instance.
    w.Step();
    EXPECT_EQ(Frame().instances.size(), 1u);
}

TEST_F(HeadlessRendering, CamerasDrawByDepthAndTwoDListsAreCounted) {
    GameObject* c2 = w->CreateObject("Overlay");
    auto* overlay = c2->AddComponent<Camera>();
    // Lower than the fixture camera's depth of 0, so this view is drawn first. Clearing depth
    // alone makes it distinguishable from the other view, whose clearColor is checked below.
    overlay->depth = -1.0f;
    overlay->clearFlags = CameraClear::Depth;
    Add({0, 0, 0});
    DrawList2D ui;
    glm::vec2 q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ui.AddQuad(q, q, {1, 1, 1, 1}, {});
    // The list is submitted again in the late stage of each step. The hook holds ui by reference,
    // so ui is declared first and outlives the handle.
    auto keep = w->AddHook(Stage::Late, 0, [&] { RenderQueue::Of(w.world()).Submit2D(&ui); });
    const ViewPacket& last = Frame();
    EXPECT_TRUE(last.clearColor) << "depth 0 camera draws last";
    const RenderStats& s = Renderer::Of(w.world()).Stats();
    EXPECT_EQ(s.views, 2);
    // The box is drawn once for each of the two cameras, and the 2D list adds a single call.
    EXPECT_EQ(s.drawCalls, 2 + 1);
}

TEST_F(HeadlessRendering, LinesAreCameraFacingRibbons) {
    auto* line = w->CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-1, 0, 0}, {1, 0, 0}};
    line->startWidth = line->endWidth = 0.5f;
    const ViewPacket& v = Frame();
    // One segment makes a quad of two triangles, hence six vertices. With a width of 0.5 they lie
    // 0.25 above and below the line.
    ASSERT_EQ(v.triangles.size(), 6u);
    for (auto& p : v.triangles) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f) << "faces the camera on -z";
        EXPECT_NEAR(std::abs(p.position.y), 0.25f, 1e-5f);
    }
}

// Each point's own opacity fades the line there; points past the list's end stay opaque.
TEST_F(HeadlessRendering, LinePointsFadeByTheirOwnOpacity) {
    auto* line = w->CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    // One entry fewer than there are points, so the third point has no opacity of its own and must
    // come out at 1.
    line->alphas = {1.0f, 0.25f};
    const ViewPacket& v = Frame();
    // Three points make two segments of six vertices. Those at x = 0 belong to the middle point
    // and carry 0.25.
    ASSERT_EQ(v.triangles.size(), 12u);
    for (auto& p : v.triangles) {
        const float expected = std::abs(p.position.x) < 1e-4f ? 0.25f : 1.0f;
        EXPECT_NEAR(p.color.a, expected, 1e-5f) << "at x " << p.position.x;
    }
}

// Shadow casters are kept only when their shadow can land in the view within the shadow
// distance and they are big enough there to show.
struct CasterCase {
    std::string name;
    glm::vec3 position;
    float size;
    bool casts;
};
// Found by gtest through the argument's namespace, so a failure prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const CasterCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowCasterCulling : public ::testing::TestWithParam<CasterCase> {
protected:
    void SetUp() override {
        // The screen size is global rather than part of the world, and its aspect shapes the view,
        // so it is set here instead of relying on what an earlier test left.
        Screen::SetSize({1280, 720});
        Renderer::Of(w.world()).SetDevice(std::make_unique<NullRenderDevice>());
        GameObject* c = w->CreateObject("Camera");
        c->transform().SetPosition({0, 0, -10}); // looks along +z
        c->AddComponent<Camera>();
        GameObject* s = w->CreateObject("Sun");
        // Down, a little to +x and away from the camera.
        s->transform().SetForward(glm::normalize(glm::vec3(0.3f, -1.0f, 0.1f)));
        Light* sun = s->AddComponent<Light>();
        // Measured from the camera at z = -10, this reaches about z = 30 straight ahead, so the
        // case at z = 45 lies well past it.
        sun->shadowDistance = 40;
    }
    test::TestWorld w;
};

TEST_P(ShadowCasterCulling, KeepsOnlyCastersWhoseShadowCanBeSeen) {
    const CasterCase& c = GetParam();
    GameObject* g = w->CreateObject("Caster");
    g->transform().SetPosition(c.position);
    MeshShape box;
    box.shape = "box";
    box.size = glm::vec3(c.size);
    g->AddComponent<MeshRenderer>()->SetShape(box);
    w.Step();
    const ViewPacket& v = Renderer::Of(w.world()).LastView();
    // Without shadows the caster list could be empty for another reason, and the cases that expect
    // no caster would prove nothing.
    ASSERT_TRUE(v.sun.shadows);
    // Sums instances rather than batches, because the batch count says nothing about how many
    // objects are in them.
    std::uint32_t casters = 0;
    for (const MeshBatch& b : v.shadowCasters)
        casters += b.instanceCount;
    EXPECT_EQ(casters, c.casts ? 1u : 0u);
}

// The light moves 0.3 along x and 0.1 along z for each unit it falls. From (0, 30, 5) the shadow
// reaches y = 0 at (9, 0, 8), in front of the camera, while from (14, 0, 0) it runs further out to
// the side. The two tiny boxes have the same size and differ in distance: 30 units from the camera
// against 1.
INSTANTIATE_TEST_SUITE_P(Places, ShadowCasterCulling,
                         ::testing::Values(CasterCase{"InView", {0, 0, 0}, 1, true},
                                           CasterCase{"AboveTheViewShadowFallsIn", {0, 30, 5}, 1, true},
                                           CasterCase{"BesideTheViewShadowFallsOutside", {14, 0, 0}, 1, false},
                                           CasterCase{"BelowTheView", {0, -20, 5}, 1, false},
                                           CasterCase{"BeyondTheShadowDistance", {0, 0, 45}, 1, false},
                                           CasterCase{"TinyFarAway", {0, 0, 20}, 0.02f, false},
                                           CasterCase{"TinyUpClose", {0, 0, -9}, 0.02f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HeadlessRendering, OpaqueBatchesDrawNearestFirst) {
    MeshShape big;
    big.shape = "box";
    big.size = {4, 4, 4};
    for (int i = 0; i < 5; ++i)
        Add({float(i), 0, 20});
    // Created after the far boxes, so drawing it first can't come from the order of creation. Its
    // larger shape keeps it in a batch of its own.
    GameObject* g = w->CreateObject("Near");
    g->transform().SetPosition({0, 0, 2});
    g->AddComponent<MeshRenderer>()->SetShape(big);
    const ViewPacket& v = Frame();
    ASSERT_EQ(v.opaque.size(), 2u);
    EXPECT_EQ(v.opaque[0].instanceCount, 1u) << "the near box hides the far ones";
    EXPECT_EQ(v.opaque[1].instanceCount, 5u);
    EXPECT_NEAR(v.instances[v.opaque[1].firstInstance].model[3].z, 20.0f, 1e-4f);
}

TEST_F(HeadlessRendering, WithoutADeviceNoViewIsBuilt) {
    Add({0, 0, 0});
    // Takes away the device from SetUp before the first step, so no view has been built by the
    // time the packet is read.
    Renderer::Of(w.world()).SetDevice(nullptr);
    w.Step();
    EXPECT_EQ(Renderer::Of(w.world()).Stats().views, 0);
    EXPECT_EQ(Renderer::Of(w.world()).Stats().visible, 0);
    EXPECT_TRUE(Renderer::Of(w.world()).LastView().opaque.empty());
}

TEST_F(HeadlessRendering, RenderScaleShrinksTheViewportsOnly) {
    Screen::SetSize({1280, 720});
    Renderer& r = Renderer::Of(w.world());
    r.SetRenderScale(0.5f);
    // Half of 1280 by 720 in each direction, which leaves a quarter of the pixels.
    EXPECT_EQ(Frame().viewport, glm::ivec4(0, 0, 640, 360));
    r.SetRenderScale(0.2f);
    EXPECT_FLOAT_EQ(r.RenderScale(), 0.5f) << "clamped";
    r.SetRenderScale(1.0f);
    EXPECT_EQ(Frame().viewport, glm::ivec4(0, 0, 1280, 720));
}

// Casters that keep still join the cached shadow map; one that moves leaves it at once.
TEST_F(HeadlessRendering, ShadowCastersAreStillOnlyAfterKeepingTheirPose) {
    Screen::SetSize({1280, 720});
    GameObject* s = w->CreateObject("Sun");
    s->transform().SetForward(glm::normalize(glm::vec3(0.3f, -1.0f, 0.1f)));
    s->AddComponent<Light>();
    MeshRenderer* still = Add({-1, 0, 0});
    // A different mesh from the box, so the two casters can't share a batch; the moving flag
    // belongs to a whole batch.
    MeshShape ball;
    ball.shape = "sphere";
    GameObject* fish = w->CreateObject("Fish");
    fish->AddComponent<MeshRenderer>()->SetShape(ball);
    // Looks a caster up by its position, since batch order may change from frame to frame. The
    // fish moves 0.01 a frame, a hundred times the tolerance, so an old position is not mistaken
    // for the new one.
    auto moving = [&](const ViewPacket& v, glm::vec3 at) {
        for (const MeshBatch& b : v.shadowCasters)
            for (std::uint32_t i = 0; i < b.instanceCount; ++i)
                if (glm::length(glm::vec3(v.instances[b.firstInstance + i].model[3]) - at) < 1e-4f) return b.moving;
        ADD_FAILURE() << "no caster at " << at.x;
        return false;
    };
    // The bound is inclusive on purpose: the resting box must count as moving in frames 0 to
    // kStillFrames - 1 and as still for the first time in frame kStillFrames.
    for (int i = 0; i <= Renderer::kStillFrames; ++i) {
        glm::vec3 at{1.0f + 0.01f * float(i), 0, 0};
        fish->transform().SetPosition(at);
        const ViewPacket& v = Frame();
        EXPECT_EQ(moving(v, glm::vec3(-1, 0, 0)), i < Renderer::kStillFrames) << "frame " << i;
        EXPECT_TRUE(moving(v, at)) << "frame " << i;
    }
    // A single change of pose is enough to lose the still state, with no delay like the one needed
    // to gain it.
    still->transform().SetPosition({-2, 0, 0});
    EXPECT_TRUE(moving(Frame(), glm::vec3(-2, 0, 0)));
}

// Moving casters that keep near one pose (a tree in the wind, a boat at its mooring) sway: they get
// a shadow layer of their own, drawn again only once they drift, apart from what travels.
struct MotionCase {
    std::string name;
    // Gives the whole pose for a frame number. Step takes just the translation and rotation from
    // it, so any scale in the matrix would be lost.
    std::function<glm::mat4(int frame)> pose;
    // Independent of swaying: a swaying caster is still a moving one, and a resting one is
    // neither.
    bool moving;
    bool swaying;
};
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class CasterMotion : public ::testing::TestWithParam<MotionCase> {
protected:
    void SetUp() override {
        Screen::SetSize({1280, 720});
        Renderer::Of(w.world()).SetDevice(std::make_unique<NullRenderDevice>());
        GameObject* c = w->CreateObject("Camera");
        c->transform().SetPosition({0, 0, -10});
        c->AddComponent<Camera>();
        GameObject* s = w->CreateObject("Sun");
        s->transform().SetForward(glm::normalize(glm::vec3(0.3f, -1.0f, 0.1f)));
        s->AddComponent<Light>();
        MeshShape box;
        box.shape = "box";
        box.size = {1, 3, 1};
        caster = w->CreateObject("Caster");
        caster->AddComponent<MeshRenderer>()->SetShape(box);
    }
    // Poses the one caster and steps the world, so the shadow list should hold exactly one batch.
    // The result refers into the last view; callers copy it when they need it past the next step.
    const MeshBatch& Step(const glm::mat4& pose) {
        caster->transform().SetPosition(glm::vec3(pose[3]));
        caster->transform().SetRotation(glm::quat_cast(glm::mat3(pose)));
        w.Step();
        const ViewPacket& v = Renderer::Of(w.world()).LastView();
        EXPECT_EQ(v.shadowCasters.size(), 1u);
        return v.shadowCasters.front();
    }
    test::TestWorld w;
    GameObject* caster = nullptr;
};

TEST_P(CasterMotion, SwaysOnlyWhileKeepingNearOnePose) {
    const MotionCase& c = GetParam();
    // Lets both frame counters run out, with ten frames to spare, before the final flags are
    // checked over ten more frames.
    const int settled = std::max(Renderer::kStillFrames, Renderer::kSwayFrames) + 10;
    for (int i = 0; i < settled + 10; ++i) {
        const MeshBatch b = Step(c.pose(i));
        // Even the motions that end up swaying must not be reported so before kSwayFrames frames
        // have passed.
        if (i < Renderer::kSwayFrames) EXPECT_FALSE(b.swaying) << "frame " << i << ": not yet known to keep near";
        if (i < settled) continue;
        EXPECT_EQ(b.moving, c.moving) << "frame " << i;
        EXPECT_EQ(b.swaying, c.swaying) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, CasterMotion,
    ::testing::Values(MotionCase{"TreeInTheWind",
                                 [](int i) {
                                     // Swings up to 2 degrees either way, about 21 frames to a
                                     // full swing. The position never changes, so the rotation
                                     // alone has to count as motion.
                                     return glm::rotate(glm::mat4(1.0f), glm::radians(2.0f * std::sin(0.3f * float(i))),
                                                        glm::vec3(0, 0, 1));
                                 },
                                 true, true},
                      MotionCase{"BoatAtItsMooring",
                                 [](int i) {
                                     // Rises and sinks by at most 0.05, about 12.6 frames to a
                                     // cycle: at i = 3 the height is 0.05 * sin(1.5), or roughly
                                     // 0.05.
                                     return glm::translate(glm::mat4(1.0f), {0, 0.05f * std::sin(0.5f * float(i)), 0});
                                 },
                                 true, true},
                      MotionCase{"FishSwimmingBy",
                                 [](int i) {
                                     // Steady travel that never turns back: x goes from -4 at
                                     // frame 0 to -2 at frame 20.
                                     return glm::translate(glm::mat4(1.0f), {-4.0f + 0.1f * float(i), 0, 0});
                                 },
                                 true, false},
                      MotionCase{"Resting", [](int) { return glm::mat4(1.0f); }, false, false}),
    [](const auto& info) { return info.param.name; });

using SwayingCasters = CasterMotion;

// Uses the parameterised fixture for its scene alone. A TEST_F has no parameter, so GetParam must
// not be called here.
TEST_F(SwayingCasters, SetOffFromTheirPoseTheyTravelAtOnce) {
    auto sway = [](int i) { return glm::translate(glm::mat4(1.0f), {0, 0.05f * std::sin(0.5f * float(i)), 0}); };
    int i = 0;
    for (; i < Renderer::kSwayFrames + 2; ++i)
        Step(sway(i));
    // Raising i here carries the sine on from where the loop stopped, so the caster makes no jump
    // just before it is checked.
    ASSERT_TRUE(Step(sway(i++)).swaying);
    // A shift of 1.5 is thirty times the height of the sway, and one such frame must end the
    // swaying state.
    EXPECT_FALSE(Step(glm::translate(glm::mat4(1.0f), {1.5f, 0, 0})).swaying) << "pushed well away from its pose";
    // Coming to rest from there makes it still, and setting off again starts it as travelling.
    for (int k = 0; k < Renderer::kStillFrames + Renderer::kSwayFrames; ++k)
        Step(glm::translate(glm::mat4(1.0f), {1.5f, 0, 0}));
    const MeshBatch rested = Step(glm::translate(glm::mat4(1.0f), {1.5f, 0, 0}));
    EXPECT_FALSE(rested.moving);
    // Moves just 0.02, less than the 0.05 of the sway above. A small step is not enough to count
    // as swaying; the caster must first have kept near a pose for a while.
    const MeshBatch off = Step(glm::translate(glm::mat4(1.0f), {1.52f, 0, 0}));
    EXPECT_TRUE(off.moving);
    EXPECT_FALSE(off.swaying);
}

// Something tossed up for a moment widens the shadow box once; it narrows again only after a
// while, so every shadow layer is not drawn again twice per toss.
TEST_F(HeadlessRendering, ShadowBoxHoldsAfterSomethingTossedUpComesDown) {
    Screen::SetSize({1280, 720});
    GameObject* s = w->CreateObject("Sun");
    s->transform().SetForward(glm::normalize(glm::vec3(0.3f, -1.0f, 0.1f)));
    s->AddComponent<Light>();
    Add({0, -1, 0});
    MeshRenderer* coin = Add({1, 0, 0});
    // Copied, because later frames are compared with it after the renderer has moved on.
    const glm::mat4 calm = Frame().sun.lightViewProjection;
    coin->transform().SetPosition({1, 5, 0});
    const glm::mat4 tossed = Frame().sun.lightViewProjection;
    EXPECT_NE(tossed, calm) << "the box takes in what rose";
    coin->transform().SetPosition({1, 0, 0});
    // The box must hold for at least 60 frames after the fall and be narrow again by the 261st.
    // The 200 frames between are not checked, so the exact delay may change within that span.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(Frame().sun.lightViewProjection, tossed) << "frame " << i << " after it came down";
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_EQ(Frame().sun.lightViewProjection, calm) << "narrowed again in the end";
}

// A camera settling by hairs keeps the shadow box (and so every cached shadow layer); one that
// moves on gets a box that covers its new view.
TEST_F(HeadlessRendering, ShadowBoxStaysWhileTheCameraDriftsAHair) {
    Screen::SetSize({1280, 720});
    GameObject* s = w->CreateObject("Sun");
    s->transform().SetForward(glm::normalize(glm::vec3(0.3f, -1.0f, 0.1f)));
    s->AddComponent<Light>();
    Add({0, -1, 0});
    const glm::mat4 first = Frame().sun.lightViewProjection;
    for (int i = 1; i <= 20; ++i) {
        // Adds up to (0.04, 0.02) by the last frame. The test compares with the first matrix
        // rather than the previous one, so slow creep of the box would show as well.
        camera->transform().SetPosition({0.002f * float(i), 0.001f * float(i), -10});
        EXPECT_EQ(Frame().sun.lightViewProjection, first) << "frame " << i;
    }
    camera->transform().SetPosition({6, 0, -10});
    const ViewPacket& moved = Frame();
    EXPECT_NE(moved.sun.lightViewProjection, first);
    // A point 20 units straight ahead of the moved camera. Its x and y are compared without
    // dividing by w, which fits an orthographic projection, where w stays 1.
    const glm::vec4 seen = moved.sun.lightViewProjection * glm::vec4(6, 0, 10, 1);
    EXPECT_LE(std::abs(seen.x), 1.0f) << "the new view's middle is inside the box";
    EXPECT_LE(std::abs(seen.y), 1.0f);
}

// A sea much larger than the view draws only the cells and pixels the camera can see.
TEST_F(HeadlessRendering, SeaDrawsOnlyTheCellsInView) {
    Screen::SetSize({1280, 720});
    camera->transform().SetPosition({0, 10, -10});
    camera->transform().LookAt({0, 0, 0});
    camera->farClipPlane = 60;
    GameObject* sea = w->CreateObject("Sea");
    auto* water = sea->AddComponent<WaterSurface>();
    water->size = {400, 400};
    // Cells per side: 400 units over 100 cells makes each 4 units wide, so index 50 begins at the
    // centre of the sea.
    water->cells = 100;
    const ViewPacket& v = Frame();
    ASSERT_EQ(v.water.size(), 1u);
    glm::ivec4 cells = v.water[0].cellRect;
    EXPECT_GT(cells.z, 0);
    // The rectangle holds a start in x and y and a count in z and w. Fewer than 1250 of the 10000
    // cells may remain, while the check above rules out an empty result.
    EXPECT_LT(cells.z * cells.w, 100 * 100 / 8);
    // The cell under the point looked at is among them.
    EXPECT_LE(cells.x, 50);
    EXPECT_GT(cells.x + cells.z, 50);
    EXPECT_LE(cells.y, 52);
    EXPECT_GT(cells.y + cells.w, 52);
    glm::ivec4 px = v.water[0].screenRect;
    EXPECT_GE(px.x, 0);
    EXPECT_LE(px.x + px.z, 1280);
    EXPECT_LE(px.y + px.w, 720);
    EXPECT_GT(px.z * px.w, 0);

    camera->transform().LookAt({0, 20, 10}); // up at the sky
    // The sea keeps its entry in the list with an empty rectangle, which is why index 0 can still
    // be read here.
    EXPECT_EQ(Frame().water[0].cellRect.z * Frame().water[0].cellRect.w, 0);
}

// What lies wholly under the sea is drawn without the shadow lookup; what reaches above it,
// or lies beside the sea, keeps it.
TEST_F(HeadlessRendering, OnlyWhatTheSeaCoversSkipsTheShadowLookup) {
    camera->transform().SetPosition({0, 10, -10});
    camera->transform().LookAt({0, 0, 0});
    GameObject* sea = w->CreateObject("Sea");
    auto* water = sea->AddComponent<WaterSurface>();
    // Reaches 10 units from the origin each way, so the box at x = 14 is outside although it lies
    // as deep as the one at x = 0.
    water->size = {20, 20};
    water->waveHeight = 0.2f;
    MeshRenderer* deep = Add({0, -3, 0}, Color{1, 0, 0, 1});
    MeshRenderer* wading = Add({2, 0, 0}, Color{0, 1, 0, 1});         // half out of the water
    MeshRenderer* justUnder = Add({-2, -0.5f, 0}, Color{0, 0, 1, 1}); // top inside the waves
    MeshRenderer* ashore = Add({14, -3, 0}, Color{1, 1, 0, 1});       // as low, but past the sea's edge
    const ViewPacket& v = Frame();
    // The flag belongs to a batch, so identical boxes must be split wherever it differs. Colour
    // does not separate them; position is what tells them apart here.
    auto shadowed = [&](MeshRenderer* r) {
        glm::vec3 at = r->transform().Position();
        for (const MeshBatch& b : v.opaque)
            for (std::uint32_t i = 0; i < b.instanceCount; ++i)
                if (glm::distance(glm::vec3(v.instances[b.firstInstance + i].model[3]), at) < 1e-4f) return b.shadowed;
        ADD_FAILURE() << "not drawn";
        return true;
    };
    EXPECT_FALSE(shadowed(deep));
    EXPECT_TRUE(shadowed(wading));
    EXPECT_TRUE(shadowed(justUnder));
    EXPECT_TRUE(shadowed(ashore));

    // With the sea switched off, the deep box that skipped the lookup a moment ago must get it
    // back in the next frame.
    sea->SetActive(false); // no sea, nothing to hide shadows under
    const ViewPacket& dry = Frame();
    for (const MeshBatch& b : dry.opaque)
        EXPECT_TRUE(b.shadowed);
}

// The water over a small thing swimming in the sea (a fish, even one breaking the surface)
// shows it in its own colours; the ground under the shallows and what stands out of the sea
// keep the shore's look (foam, the sand's glow).
TEST_F(HeadlessRendering, OnlySmallThingsInTheSeaCountAsSubmerged) {
    camera->transform().SetPosition({0, 12, -12});
    camera->transform().LookAt({0, 0, 0});
    GameObject* sea = w->CreateObject("Sea");
    auto* water = sea->AddComponent<WaterSurface>();
    water->size = {20, 20};
    struct Case {
        const char* name;
        // The scale decides as much as the place: the ground piece lies lower than either fish
        // inside the sea, yet is too large to count as submerged.
        glm::vec3 at, scale;
        bool submerged;
    };
    const Case cases[] = {
        {"fish", {0, -1.5f, 0}, {1, 1, 1}, true},
        {"fish at the top", {2, -0.2f, 0}, {1, 1, 1}, true},
        {"post out of the sea", {-2, 0.5f, 0}, {0.3f, 3, 0.3f}, false},
        {"ground under the shallows", {0, -2, 4}, {8, 1, 3}, false},
        {"fish past the sea's edge", {13, -1.5f, 0}, {1, 1, 1}, false},
    };
    // Kept in the same order as cases, so one index serves both below.
    std::vector<MeshRenderer*> things;
    for (const Case& c : cases) {
        things.push_back(Add(c.at));
        things.back()->transform().SetLocalScale(c.scale);
    }
    const ViewPacket& v = Frame();
    for (std::size_t k = 0; k < things.size(); ++k) {
        const glm::vec3 at = things[k]->transform().Position();
        const MeshBatch* found = nullptr;
        for (const MeshBatch& b : v.opaque)
            for (std::uint32_t i = 0; i < b.instanceCount; ++i)
                if (glm::distance(glm::vec3(v.instances[b.firstInstance + i].model[3]), at) < 1e-4f) found = &b;
        // Stops at a thing that was not drawn, since the next line reads through the pointer.
        ASSERT_TRUE(found) << cases[k].name << " not drawn";
        EXPECT_EQ(found->submerged, cases[k].submerged) << cases[k].name;
    }
}

// The time stays fixed, so the names can differ only because of files already there. That is why
// each path is saved before the next one is asked for.
TEST(ScreenshotPath, NeverReusesAName) {
    test_support::TempDir tmp("shots");
    const auto dir = tmp / "shots";
    std::time_t t = 1700000000;
    std::string first = NextScreenshotPath(dir.string(), t);
    ASSERT_TRUE(SavePng(Image(2, 2), first));
    std::string second = NextScreenshotPath(dir.string(), t);
    EXPECT_NE(first, second);
    ASSERT_TRUE(SavePng(Image(2, 2), second));
    EXPECT_NE(NextScreenshotPath(dir.string(), t), second);
}

TEST(ScreenshotPath, HeadlessRendererHasNothingToSave) {
    // No device is set on this world, so Screenshot has no picture to write and must report
    // failure through its return value.
    test::TestWorld w;
    test_support::TempDir tmp("shots");
    EXPECT_FALSE(Renderer::Of(w.world()).Screenshot((tmp / "never.png").string()));
}

} // namespace
} // namespace engine
