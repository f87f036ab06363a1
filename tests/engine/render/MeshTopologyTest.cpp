/*
 * Checks two questions about a mesh's surface: whether IsClosedSurface tells closed meshes from
 * open ones, and whether SharePositions merges equal corners without moving a triangle. Small
 * helpers damage or combine MeshKit shapes to build the cases. The closed test is run over a table
 * of named shapes, and the merged fish serves both tests.
 */
#include "engine/render/MeshTopology.h"
#include "engine/render/MeshKit.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>

namespace engine {
namespace {

// The shadow pass culls back faces of closed meshes only: an open one taken for closed loses
// its shadow from one side, so "open" must never be missed.
struct TopologyCase {
    std::string name;
    std::function<Mesh()> make;
    bool closed;
};
void PrintTo(const TopologyCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the mesh by value, so the caller's copy stays whole. The removed triangle's neighbours are
// left with edges that have no partner, which is a hole.
Mesh WithoutLastTriangle(Mesh m) {
    m.indices.resize(m.indices.size() - 3);
    return m;
}

// Swapping two corners reverses one triangle's winding. No edge loses its partner, but the flipped
// face now runs along its edges in the same direction as its neighbours, so counting edges alone
// would not notice it.
Mesh WithOneTriangleFlipped(Mesh m) {
    std::swap(m.indices[0], m.indices[1]);
    return m;
}

// The parts overlap but are not fused: the tail reaches from z -0.95 to -0.25 while the body ends
// at -0.5. Each part is closed by itself, so the merged mesh has to count as closed.
Mesh Fish() {
    Mesh body = MeshKit::Sphere(0.5f, 10, 6);
    Mesh tail = MeshKit::Cone(0.35f, 0.5f, 6);
    Mesh fin = MeshKit::Box({0.05f, 0.25f, 0.3f});
    return MeshKit::Merge({{&body, glm::scale(glm::mat4(1.0f), {0.45f, 0.6f, 1.0f})},
                           {&tail, glm::translate(glm::mat4(1.0f), {0, 0, -0.6f})},
                           {&fin, glm::translate(glm::mat4(1.0f), {0, 0.35f, 0})}});
}

class MeshTopology : public ::testing::TestWithParam<TopologyCase> {};

TEST_P(MeshTopology, TellsClosedFromOpen) {
    EXPECT_EQ(IsClosedSurface(GetParam().make()), GetParam().closed);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores. The empty mesh is expected to be open, although it has
// no edge that could be unmatched.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshTopology,
                         ::testing::Values(TopologyCase{"Box",
                                                        [] {
                                                            return MeshKit::Box({1, 2, 3});
                                                        },
                                                        true},
                                           TopologyCase{"Sphere", [] { return MeshKit::Sphere(0.5f, 10, 6); }, true},
                                           TopologyCase{"Cone", [] { return MeshKit::Cone(0.35f, 0.5f, 6); }, true},
                                           TopologyCase{"Capsule", [] { return MeshKit::Capsule(0.3f, 1.2f); }, true},
                                           TopologyCase{"MergedClosedParts", Fish, true},
                                           TopologyCase{"Plane",
                                                        [] {
                                                            return MeshKit::Plane({4, 4}, {3, 3});
                                                        },
                                                        false},
                                           TopologyCase{"BoxWithAHole",
                                                        [] {
                                                            return WithoutLastTriangle(MeshKit::Box({1, 1, 1}));
                                                        },
                                                        false},
                                           TopologyCase{"BoxWithAFlippedFace",
                                                        [] {
                                                            return WithOneTriangleFlipped(MeshKit::Box({1, 1, 1}));
                                                        },
                                                        false},
                                           TopologyCase{"Empty", [] { return Mesh{}; }, false}),
                         [](const auto& info) { return info.param.name; });

TEST(SharePositions, KeepsEveryTriangleWhereItWasWithEachCornerOnce) {
    Mesh fish = Fish();
    PositionMesh shared = SharePositions(fish);
    // Indices are compared one by one below, so SharePositions must keep both the order of the
    // triangles and the corner each one starts with, unlike sharing for flat shading, where a
    // triangle may rotate.
    ASSERT_EQ(shared.indices.size(), fish.indices.size());
    for (std::size_t i = 0; i < fish.indices.size(); ++i)
        ASSERT_EQ(shared.positions[shared.indices[i]], fish.vertices[fish.indices[i]].position) << "corner " << i;
    // Fewer than half as many positions as vertices may remain.
    EXPECT_LT(shared.positions.size() * 2, fish.vertices.size()) << "flat faces repeat their corners";
    // A box has eight distinct corners, however many vertices its flat faces need for their
    // normals.
    EXPECT_EQ(SharePositions(MeshKit::Box({1, 1, 1})).positions.size(), 8u);
}

} // namespace
} // namespace engine
