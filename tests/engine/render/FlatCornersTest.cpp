/*
 * Checks that ShareFlatCorners cuts a faceted mesh down to fewer vertices without changing what
 * flat shading shows. A parameterised test runs it over several shapes and compares each triangle
 * with the original, and the other tests cover meshes it must refuse and texture seams it must not
 * join. The result is an optional: no value means refusal, while an empty mesh is a success with
 * nothing in it. The comparisons allow a triangle to start at another corner, since only the last
 * one carries the face's normal and colour.
 */
#include "engine/render/FlatCorners.h"
#include "engine/render/MeshKit.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

struct FlatCornerCase {
    std::string name;
    std::function<Mesh()> make;
    /// At most this share of the faceted mesh's vertices remains.
    float keptShare;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const FlatCornerCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs a mesh whose triangles own their vertices: with a shared vertex the later triangle would
// overwrite the colour and leave the earlier one blended. As t moves in steps of 3, red takes
// seven values and green five, so the pairs repeat only after 35 triangles; the second triangle, t
// = 3, gets 3/7 and 3/5.
Mesh Painted(Mesh m) {
    // Every face its own colour, as our terrain and rocks are painted.
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
            m.vertices[m.indices[t + k]].color = {float(t % 7) / 7.0f, float(t % 5) / 5.0f, 0.5f, 1.0f};
    return m;
}

class FlatCorners : public ::testing::TestWithParam<FlatCornerCase> {};

// What the flat programs draw: each triangle in its place, order and winding, lit from its last
// corner by its own face's normal and colour.
TEST_P(FlatCorners, KeepEveryTriangleAndLightItsLastCornerAsItsFace) {
    const Mesh mesh = GetParam().make();
    ASSERT_GT(mesh.TriangleCount(), 0u);
    const auto shared = ShareFlatCorners(mesh);
    ASSERT_TRUE(shared.has_value());
    ASSERT_EQ(shared->indices.size(), mesh.indices.size());
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex* was[3];
        const MeshVertex* now[3];
        for (std::size_t k = 0; k < 3; ++k) {
            was[k] = &mesh.vertices[mesh.indices[t + k]];
            // Checked before the index is used, so a bad index stops the test instead of reading
            // past the vertices.
            ASSERT_LT(shared->indices[t + k], shared->vertices.size());
            now[k] = &shared->vertices[shared->indices[t + k]];
        }
        // Looks for the rotation that lines the new corners up with the old ones. With r = 1 the
        // new triangle is old corners 1, 2, 0, which keeps the winding. A mirrored order such as
        // 0, 2, 1 matches no rotation, so turn stays -1 and the assertion below fails.
        int turn = -1;
        for (int r = 0; r < 3 && turn < 0; ++r) {
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && now[k]->position == was[(k + r) % 3]->position && now[k]->uv == was[(k + r) % 3]->uv;
            if (same) turn = r;
        }
        ASSERT_GE(turn, 0) << "triangle " << t / 3 << " moved or turned over";
        // Old corner 0 can speak for the whole face because the faceted input has one normal and
        // one colour on all three corners. The new one must be the last corner, whichever old
        // corner that was.
        EXPECT_EQ(now[2]->normal, was[0]->normal) << "triangle " << t / 3;
        EXPECT_EQ(now[2]->color, was[0]->color) << "triangle " << t / 3;
    }
    // Guards the saving itself: returning the mesh unchanged would pass the checks above but not
    // this one.
    EXPECT_LE(float(shared->vertices.size()), GetParam().keptShare * float(mesh.vertices.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FlatCorners,
    ::testing::Values(FlatCornerCase{"Box",
                                     [] {
                                         return MeshKit::Box({1, 2, 3});
                                     },
                                     0.7f},
                      FlatCornerCase{"Sphere", [] { return Painted(MeshKit::Sphere(0.5f, 10, 6)); }, 0.45f},
                      FlatCornerCase{"Cylinder", [] { return MeshKit::Cylinder(0.3f, 0.2f, 1.0f, 7); }, 0.5f},
                      FlatCornerCase{"HillyPainted",
                                     [] {
                                         return Painted(MeshKit::Plane({8, 6}, {16, 12}, [](float x, float z) {
                                             return std::sin(x) * std::cos(z * 1.3f);
                                         }));
                                     },
                                     0.4f},
                      FlatCornerCase{"Extruded",
                                     [] {
                                         return MeshKit::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 0.5f}, {0, 1}}, 0.4f);
                                     },
                                     0.7f},
                      FlatCornerCase{
                          "MergedParts",
                          [] {
                              // Two parts joined by Merge, so sharing also has to cope with
                              // separate surfaces in one index list.
                              Mesh body = MeshKit::Sphere(0.5f, 8, 5), fin = MeshKit::Box({0.05f, 0.25f, 0.3f});
                              return MeshKit::Merge({{&body}, {&fin, glm::translate(glm::mat4(1.0f), {0, 0.35f, 0})}});
                          },
                          0.5f}));

TEST(FlatCornersRefuse, MeshesThatCannotBeDrawnFlat) {
    Mesh blended = MeshKit::Box({1, 1, 1});
    blended.vertices[blended.indices[1]].color = {1, 0, 0, 1}; // one corner of one face
    EXPECT_FALSE(ShareFlatCorners(blended).has_value()) << "a blended face would lose its blend";

    Mesh smooth = MeshKit::Box({1, 1, 1});
    // The normal gets the same treatment as the colour above: one corner that differs leaves no
    // single value for the face.
    smooth.vertices[smooth.indices[2]].normal = glm::normalize(glm::vec3(1, 1, 0));
    EXPECT_FALSE(ShareFlatCorners(smooth).has_value());

    Mesh broken = MeshKit::Box({1, 1, 1});
    // The index equals the vertex count, one past the last valid vertex.
    broken.indices.back() = std::uint32_t(broken.vertices.size());
    EXPECT_FALSE(ShareFlatCorners(broken).has_value());

    // Dropping the bad index leaves the others valid, so the count, no longer a multiple of three,
    // is the only reason left to refuse.
    broken.indices.pop_back();
    EXPECT_FALSE(ShareFlatCorners(broken).has_value()) << "a partial triangle";

    const auto empty = ShareFlatCorners(Mesh{});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->indices.empty());
}

// A texture seam: the same place with two uvs stays two vertices, or one side's texture slides.
TEST(FlatCornersSeams, SamePlaceWithAnotherUvStaysApart) {
    Mesh m;
    // Appends a new vertex and its index on each call, so nothing is shared beforehand and three
    // calls make one triangle.
    auto corner = [&](glm::vec3 p, glm::vec2 uv) {
        MeshVertex v;
        v.position = p;
        v.normal = {0, 1, 0};
        v.uv = uv;
        m.vertices.push_back(v);
        m.indices.push_back(std::uint32_t(m.vertices.size() - 1));
    };
    // Two coplanar faces of one colour meeting along x = 1, their uvs broken along it.
    corner({0, 0, 0}, {0, 0});
    corner({0, 0, 1}, {0, 1});
    corner({1, 0, 0}, {1, 0});
    corner({1, 0, 0}, {0, 0});
    corner({1, 0, 1}, {0, 1});
    corner({2, 0, 0}, {1, 0});
    corner({1, 0, 0}, {1, 0}); // back on the first side: shares that side's corner
    corner({0, 0, 1}, {0, 1});
    corner({1, 0, 1}, {1, 1});
    const auto shared = ShareFlatCorners(m);
    ASSERT_TRUE(shared.has_value());
    // Nine corners go in and two of them repeat an earlier place and uv, (1, 0, 0) with (1, 0) and
    // (0, 0, 1) with (0, 1), which leaves seven.
    EXPECT_EQ(shared->vertices.size(), 7u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        // A sum does not depend on which corner comes first, so a rotated triangle still compares
        // equal. The uvs are all 0 or 1, so the sums are exact.
        glm::vec2 uvSum{0}, wasSum{0};
        for (std::size_t k = 0; k < 3; ++k) {
            uvSum += shared->vertices[shared->indices[i + k]].uv;
            wasSum += m.vertices[m.indices[i + k]].uv;
        }
        EXPECT_EQ(uvSum, wasSum) << "triangle " << i / 3;
    }
}

} // namespace
} // namespace engine
