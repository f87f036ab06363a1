/*
 * Loads the shipped "Map 0" and checks its rope lines against a diver model, frame by frame. SetUp
 * places the diver at the height of the sea's surface. The crossing test then moves it along short
 * paths over the rope of three swim areas and asks Cut whether the line lies inside a body part.
 * Order matters within a frame: the position is set first, the step lets the world react to it,
 * and the line is sampled last. The second test looks at which of the map's own objects are
 * registered as swimmers.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/DiverArt.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/Swimmers.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The first map as shipped, and a swimming diver of the map's kind that joins its swimmers.
class ShippedRopesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }
    void SetUp() override {
        engine::InstallSceneLoader();
        std::string error;
        ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
        w.Step(5);
        engine::GameObject* sea = w->Find("Sea/Sea Surface");
        ASSERT_NE(sea, nullptr);
        const auto* box = sea->GetComponent<engine::BoxCollider>();
        // Height of the top face of the sea's box: object height plus box offset plus half the box
        // height. With a position of 0, a centre of -1 and a size of 2 this gives 0. Scale is not
        // part of the sum.
        feet = sea->transform().Position().y + box->center.y + box->size.y * 0.5f;
        diver = w->CreateObject("Crossing Diver");
        // Kept inactive while it is built, so that its components wake together and the animator
        // already has its controller path by then.
        diver->SetActive(false);
        diver->transform().SetPosition({200.0f, feet, 200.0f});
        diver->AddComponent<game::DiverArt>();
        auto* animator = diver->AddComponent<engine::Animator>();
        animator->controllerPath = w->Find("Island/Player/Model")->GetComponent<engine::Animator>()->controllerPath;
        diver->AddComponent<EnvirontmentChecker>();
        diver->SetActive(true);
        w.Step(1);
        animator->Play("Swim");
    }

    /// A part of the diver the rope's line passes through, or "".
    std::string Cut(const engine::LineRenderer& rope) const {
        // Positions are local to the rope unless useWorldSpace is set. Bringing them into world
        // space first lets one set of points be tested against parts that each have their own
        // space.
        const glm::mat4 toWorld = rope.useWorldSpace ? glm::mat4(1.0f) : rope.transform().LocalToWorldMatrix();
        const float halfWidth = std::max(rope.startWidth, rope.endWidth) * 0.5f;
        std::vector<glm::vec3> pts;
        for (const glm::vec3& p : rope.positions)
            pts.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
        for (const auto* part : diver->GetComponentsInChildren<engine::MeshRenderer>()) {
            // A part without a mesh has no bounds to test, and a transparent part does not count
            // as body.
            if (!part->GetMesh() || part->material.IsTransparent()) continue;
            const glm::mat4 toPart = part->transform().WorldToLocalMatrix();
            const engine::Bounds b = part->GetMesh()->bounds;
            const glm::vec3 near = part->transform().Position();
            // A closed rope has as many segments as points, the last one joining back to the first
            // through the modulo below; an open rope has one fewer. With no points the loop does
            // not run.
            for (std::size_t i = 0; i + (rope.loop ? 0 : 1) < pts.size(); ++i) {
                const glm::vec3 a = pts[i], c = pts[(i + 1) % pts.size()];
                // Samples lie no more than about 0.05 apart: a segment of 0.12 gives int(2.4) + 1
                // = 3 steps of 0.04. The added 1 also keeps the division below from being by zero
                // when two points coincide.
                const int samples = int(glm::length(c - a) / 0.05f) + 1;
                for (int k = 0; k <= samples; ++k) {
                    const glm::vec3 at = a + (c - a) * (float(k) / float(samples));
                    // A cheap filter ahead of the matrix work. It measures from the part's origin,
                    // so a mesh reaching further than 3 units from its origin would need a larger
                    // limit.
                    if (glm::distance(at, near) > 3.0f) continue;
                    const glm::vec3 q = glm::vec3(toPart * glm::vec4(at, 1.0f));
                    // The box is grown by half the line's width, so the thickness of the rope
                    // counts and not just its middle. The growth is in the part's local units.
                    const glm::vec3 lo = b.min - glm::vec3(halfWidth), hi = b.max + glm::vec3(halfWidth);
                    if (glm::all(glm::greaterThan(q, lo)) && glm::all(glm::lessThan(q, hi)))
                        return part->gameObject().Name() + " at height " + std::to_string(at.y);
                }
            }
        }
        return {};
    }

    engine::test::TestWorld w;
    engine::GameObject* diver = nullptr;
    float feet = 0.0f;
};

// The diver swims across every swim area's rope, in and out over a side and over a corner, with
// the buoys bobbing: the rope never cuts through him, it passes under him.
TEST_F(ShippedRopesTest, TheDiverSwimsAcrossEverySwimAreasRopeWithoutCuttingIt) {
    struct Case {
        const char* name;
        glm::vec2 from, to; ///< in the area's rope space, as a share of its half size
    };
    // With a half size of 10, the first path runs from 13 west of the centre to 7 west, crossing
    // the rope at 10.
    const Case cases[] = {{"in over the west side", {-1.3f, 0.1f}, {-0.7f, 0.1f}},
                          {"out over the north side", {0.2f, 0.8f}, {0.2f, 1.3f}},
                          {"in over the south-east corner", {1.25f, -1.25f}, {0.8f, -0.8f}}};
    int areas = 0;
    for (const char* area : {"Sea/Swim Areas/Swim Area Clownfish", "Sea/Swim Areas/Swim Area Blue Tang",
                             "Sea/Swim Areas/Swim Area Butterflyfish"}) {
        engine::GameObject* buoys = w->Find(std::string(area) + "/Buoys");
        ASSERT_NE(buoys, nullptr) << area;
        auto* rope = buoys->GetComponent<engine::LineRenderer>();
        ASSERT_NE(rope, nullptr) << area;
        ++areas;
        // Half size of the rope on x and z, taken as the largest absolute coordinate, which
        // presumes points laid out around the local origin.
        glm::vec2 half{0.0f};
        for (const glm::vec3& p : rope->positions)
            half = glm::max(half, glm::abs(glm::vec2(p.x, p.z)));
        const glm::vec3 centre = buoys->transform().Position();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(area) + ", " + c.name);
            const glm::vec2 from = glm::vec2(centre.x, centre.z) + c.from * half;
            const glm::vec2 to = glm::vec2(centre.x, centre.z) + c.to * half;
            const glm::vec2 heading = glm::normalize(to - from);
            // A turn of atan2(x, z) about the y axis takes local +z onto the heading; swimming
            // towards +x gives 90 degrees. The second component of heading is world z.
            diver->transform().SetRotation(glm::angleAxis(std::atan2(heading.x, heading.y), glm::vec3(0, 1, 0)));
            // Strides of roughly 0.1 keep the movement gradual, so the rope gets a frame to
            // respond at every small advance instead of meeting a diver that jumps across it.
            const int steps = int(glm::length(to - from) / 0.1f);
            for (int k = 0; k <= steps; ++k) {
                const glm::vec2 at = from + (to - from) * (float(k) / float(steps));
                diver->transform().SetPosition({at.x, feet, at.y});
                w.Step();
                const std::string cut = Cut(*rope);
                // Stops at the first cut, because the following frames would mostly repeat the
                // same failure.
                ASSERT_EQ(cut, "") << "at " << at.x << "," << at.y;
            }
        }
    }
    EXPECT_EQ(areas, 3);
}

// The map's diver and its boat press the ropes as they swim; so do workers and pets, which wake
// with the same probe.
TEST_F(ShippedRopesTest, TheMapsSwimmersPressTheRopes) {
    std::vector<std::string> members;
    // Paths are copied out during the walk, so the checks below can run after it has finished.
    Swimmers::Of(w.world()).ForEach([&](engine::GameObject& g) { members.push_back(g.Path()); });
    for (const char* path : {"Island/Player", "Boat Dock/Ship"})
        EXPECT_NE(std::find(members.begin(), members.end(), path), members.end()) << path;
}

} // namespace
