#include "src/player/FloatingRope.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "src/player/EnvirontmentChecker.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kWater = -0.25f;
constexpr float kRopeHeight = kWater + 0.12f; // world
constexpr float kHalfWidth = 0.06f;

/// A 20 × 20 rope square on the water (its object at the water, the line 0.12 above it) with a
/// buoy on its south-east corner, and swimmers as boxes that join the world's swimmers.
class FloatingRopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* g = w->CreateObject("Rope");
        g->SetActive(false);
        g->transform().SetPosition({0.0f, kWater, 0.0f});
        line = g->AddComponent<engine::LineRenderer>();
        line->useWorldSpace = false;
        line->loop = true;
        line->startWidth = line->endWidth = 2.0f * kHalfWidth;
        rest = {{-10, 0.12f, -10}, {10, 0.12f, -10}, {10, 0.12f, 10}, {-10, 0.12f, 10}};
        line->positions = rest;
        rope = g->AddComponent<FloatingRope>();
        buoy = w->CreateObject("Buoy", g);
        buoy->transform().SetLocalPosition({10, 0, -10});
        auto* ball = buoy->AddComponent<engine::MeshRenderer>();
        ball->mesh.size = {0.4f, 0.4f, 0.4f};
        g->SetActive(true);
        w.Step();
    }

    /// A swimmer's body: a box of `size` whose underside is `bottom`, centred at x, z.
    engine::GameObject* Swimmer(glm::vec2 at, float bottom, glm::vec3 size = {1.8f, 0.6f, 0.6f}) {
        engine::GameObject* g = w->CreateObject("Swimmer " + std::to_string(swimmers.size()));
        g->AddComponent<EnvirontmentChecker>();
        auto* body = w->CreateObject("Body", g)->AddComponent<engine::MeshRenderer>();
        engine::MeshShape box;
        box.size = size;
        body->SetShape(box);
        body->transform().SetLocalPosition({0, size.y * 0.5f, 0});
        g->transform().SetPosition({at.x, bottom, at.y});
        swimmers.push_back(g);
        return g;
    }

    /// World positions of the rope as drawn.
    std::vector<glm::vec3> Drawn() const {
        std::vector<glm::vec3> out;
        for (const glm::vec3& p : line->positions)
            out.push_back(p + glm::vec3(0, kWater, 0));
        return out;
    }

    /// Where the drawn rope passes through a swimmer's box (its width included), as a message.
    std::string Clip(const engine::GameObject& swimmer) const {
        const engine::Bounds b = swimmer.Children().front()->GetComponent<engine::MeshRenderer>()->WorldBounds();
        const std::vector<glm::vec3> pts = Drawn();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const glm::vec3 a = pts[i], c = pts[(i + 1) % pts.size()];
            for (int k = 0; k <= 200; ++k) {
                const glm::vec3 p = a + (c - a) * (float(k) / 200.0f);
                if (p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z && p.y + kHalfWidth > b.min.y &&
                    p.y - kHalfWidth < b.max.y)
                    return "rope at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
            }
        }
        return {};
    }

    float SinkAt(float x, float z) const { return rope->SinkAt({x, 0.12f, z}); }

    engine::test::TestWorld w;
    engine::LineRenderer* line = nullptr;
    FloatingRope* rope = nullptr;
    engine::GameObject* buoy = nullptr;
    std::vector<glm::vec3> rest;
    std::vector<engine::GameObject*> swimmers;
};

// Under a swimmer the rope lies below his underside by the clearance; it rises back to the water
// within reach on either side and nothing of it passes through him.
TEST_F(FloatingRopeTest, ASwimmerOnTheRopePressesItUnderHim) {
    struct Case {
        const char* name;
        glm::vec2 at;
        float bottom;
        glm::vec2 under; ///< a rope point under the body
        glm::vec2 clear; ///< a rope point beyond reach
    };
    const float need = kRopeHeight + kHalfWidth - (kWater - 0.3f - rope->clearance);
    for (const Case& c : {Case{"crossing the south side", {0, -10}, kWater - 0.3f, {0.5f, -10}, {3.5f, -10}},
                          Case{"half over the side", {0, -10.2f}, kWater - 0.3f, {-0.8f, -10}, {-3.5f, -10}},
                          Case{"on the east side", {10, 3}, kWater - 0.3f, {10, 3}, {10, 6.5f}}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* s = Swimmer(c.at, c.bottom);
        w.Step();
        EXPECT_TRUE(rope->IsPressed());
        EXPECT_NEAR(SinkAt(c.under.x, c.under.y), need, 1e-4f);
        EXPECT_FLOAT_EQ(SinkAt(c.clear.x, c.clear.y), 0.0f);
        EXPECT_EQ(Clip(*s), "");
        EXPECT_GT(line->positions.size(), rest.size()) << "the rope bends in points";
        ASSERT_EQ(line->alphas.size(), line->positions.size());
        for (std::size_t i = 0; i < line->positions.size(); ++i) {
            const float sink = 0.12f - line->positions[i].y;
            if (sink > rope->fadeFrom + rope->fadeDepth) {
                EXPECT_LT(line->alphas[i], 0.2f) << "faded into the water";
            }
            if (sink < 1e-4f) {
                EXPECT_FLOAT_EQ(line->alphas[i], 1.0f);
            }
        }
        w->DestroyImmediate(s);
        swimmers.clear();
        w.Step();
        EXPECT_FALSE(rope->IsPressed());
        EXPECT_EQ(line->positions, rest) << "back at rest once he has gone";
        EXPECT_TRUE(line->alphas.empty());
    }
}

// The rope keeps its rest shape, untouched, for swimmers that never meet it.
TEST_F(FloatingRopeTest, SwimmersThatDoNotMeetTheRopeLeaveItBe) {
    struct Case {
        const char* name;
        glm::vec2 at;
        float bottom;
    };
    for (const Case& c :
         {Case{"inside the area", {0, 0}, kWater - 0.3f},
          Case{"outside, beyond reach", {0, -10.3f - rope->reach - 0.05f}, kWater - 0.3f},
          Case{"above it, on a pier", {0, -10}, kRopeHeight + 0.2f}, Case{"deep under it", {0, -10}, kWater - 3.0f}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* s = Swimmer(c.at, c.bottom);
        w.Step(2);
        EXPECT_FALSE(rope->IsPressed());
        EXPECT_EQ(line->positions, rest);
        EXPECT_EQ(buoy->transform().Position(), glm::vec3(10, kWater, -10));
        w->DestroyImmediate(s);
        swimmers.clear();
    }
}

// At a corner both sides dip, the corner itself too, and the buoy there goes under the swimmer
// with the rope still threaded through it; it floats back up after.
TEST_F(FloatingRopeTest, AtACornerBothSidesAndTheBuoyGoUnder) {
    engine::GameObject* s = Swimmer({10.2f, -9.8f}, kWater - 0.3f);
    w.Step();
    const float need = kRopeHeight + kHalfWidth - (kWater - 0.3f - rope->clearance);
    for (const glm::vec2 p : {glm::vec2(10, -10), glm::vec2(9.5f, -10), glm::vec2(10, -9.6f)})
        EXPECT_GE(SinkAt(p.x, p.y), need - 1e-4f) << p.x << "," << p.y << ": under him, the buoy deeper still";
    EXPECT_FLOAT_EQ(SinkAt(10, -6), 0.0f);
    EXPECT_EQ(Clip(*s), "");
    const float buoyTop = buoy->transform().Position().y + 0.2f;
    EXPECT_LT(buoyTop, kWater - 0.3f - rope->clearance + 1e-4f) << "the buoy passes under him";
    w->DestroyImmediate(s);
    w.Step();
    EXPECT_EQ(buoy->transform().Position(), glm::vec3(10, kWater, -10));
}

// Several swimmers each press their own dip; where two meet the rope the deeper one wins, and the
// rope between dips lies on the water.
TEST_F(FloatingRopeTest, SeveralSwimmersEachPressTheirOwnDip) {
    engine::GameObject* diver = Swimmer({-5, -10}, kWater - 0.3f);
    engine::GameObject* boat = Swimmer({5, -10}, kWater - 0.8f, {2.5f, 1.2f, 1.2f});
    engine::GameObject* pet = Swimmer({5.4f, -10}, kWater - 0.2f, {0.5f, 0.4f, 0.5f});
    w.Step();
    EXPECT_NEAR(SinkAt(-5, -10), kRopeHeight + kHalfWidth - (kWater - 0.3f - rope->clearance), 1e-4f);
    EXPECT_NEAR(SinkAt(5.4f, -10), kRopeHeight + kHalfWidth - (kWater - 0.8f - rope->clearance), 1e-4f);
    EXPECT_FLOAT_EQ(SinkAt(0, -10), 0.0f);
    for (const engine::GameObject* s : {diver, boat, pet})
        EXPECT_EQ(Clip(*s), "") << s->Name();
}

// Swimming up to the rope and over it the dip deepens and fills out a little each frame: the
// rope never jumps, never cuts through him on the way, and bends in the room it kept at the start.
TEST_F(FloatingRopeTest, TheDipGrowsAndFadesSmoothlyAsHeCrosses) {
    engine::GameObject* s = Swimmer({0, -14}, kWater - 0.3f);
    const glm::vec3* points = line->positions.data();
    const float* alphas = line->alphas.data();
    float last = 0.0f;
    for (float z = -14.0f; z <= -6.0f; z += 0.1f) {
        s->transform().SetPosition({0.0f, kWater - 0.3f, z});
        w.Step();
        const float sink = SinkAt(0, -10);
        EXPECT_LT(std::abs(sink - last), 0.12f) << "at z " << z;
        EXPECT_EQ(Clip(*s), "") << "at z " << z;
        last = sink;
    }
    EXPECT_FLOAT_EQ(last, 0.0f);
    EXPECT_EQ(line->positions.data(), points) << "no new storage while crossing";
    EXPECT_EQ(line->alphas.data(), alphas);
}

} // namespace
