/*
 * Checks the generated meshes by measuring them: winding, stored normals, size, centring and
 * enclosed volume. FaceNormal and Volume work from positions and index order alone, so they do not
 * rely on the normals under test. The solids share one parameterised test, with expected volumes
 * taken from the ideal shapes; extrusion, planes, merging and the shared mesh library have tests
 * of their own.
 */
#include "engine/render/MeshKit.h"
#include "engine/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// The direction follows the winding, so swapping two corners turns it round. A triangle without
// area would give NaN, which fails the comparisons that use it.
glm::vec3 FaceNormal(const Mesh& m, std::size_t tri) {
    const glm::vec3& a = m.vertices[m.indices[tri * 3]].position;
    const glm::vec3& b = m.vertices[m.indices[tri * 3 + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[tri * 3 + 2]].position;
    return glm::normalize(glm::cross(b - a, c - a));
}

// Signed volume by the divergence theorem: positive only when every face points outwards.
float Volume(const Mesh& m) {
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a
    // closed mesh the parts outside the solid cancel, so the sum does not depend on where the mesh
    // stands.
    float v = 0.0f;
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        const glm::vec3& a = m.vertices[m.indices[t * 3]].position;
        const glm::vec3& b = m.vertices[m.indices[t * 3 + 1]].position;
        const glm::vec3& c = m.vertices[m.indices[t * 3 + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

struct ClosedShape {
    const char* name;
    std::function<Mesh()> make;
    glm::vec3 size;
    float volume; // of the ideal solid; faceted ones come out a little smaller
    // A share of the volume, not an absolute amount: 0.05 on the unit sphere allows about 0.21
    // around 4.19.
    float tolerance;
};
// Lets GoogleTest print the shape's name when a case fails.
void PrintTo(const ClosedShape& c, std::ostream* os) {
    *os << c.name;
}

class ClosedShapes : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapes, FaceOutwardFlatAndFillTheirSize) {
    const ClosedShape& s = GetParam();
    Mesh m = s.make();
    ASSERT_GT(m.TriangleCount(), 0u);
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        glm::vec3 n = FaceNormal(m, t);
        glm::vec3 centre = (m.vertices[m.indices[t * 3]].position + m.vertices[m.indices[t * 3 + 1]].position +
                            m.vertices[m.indices[t * 3 + 2]].position) /
                           3.0f;
        // Comparing with the direction from the origin works because these shapes are convex and
        // centred there; a concave or shifted mesh could fail it with correct winding.
        ASSERT_GT(glm::dot(n, centre), 0.0f) << s.name << " triangle " << t << " faces inwards";
        for (int k = 0; k < 3; ++k) // flat: the stored normal is the face's
            ASSERT_NEAR(glm::dot(m.vertices[m.indices[t * 3 + k]].normal, n), 1.0f, 1e-4f) << s.name;
    }
    glm::vec3 extent = m.bounds.max - m.bounds.min;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(extent[i], s.size[i], 1e-3f) << s.name << " axis " << i;
    // The size check above would also pass for a shape that had been moved, so the centre is
    // checked separately.
    EXPECT_NEAR(glm::length(m.bounds.Center()), 0.0f, 1e-3f) << s.name << " is not centred";
    EXPECT_NEAR(Volume(m), s.volume, s.volume * s.tolerance) << s.name;
}

const float kPi = 3.14159265f;
INSTANTIATE_TEST_SUITE_P(
    Kit, ClosedShapes,
    ::testing::Values(
        ClosedShape{"box",
                    [] {
                        return MeshKit::Box({1, 2, 3});
                    },
                    {1, 2, 3},
                    6.0f,
                    1e-4f},
        ClosedShape{"roundedBox",
                    [] {
                        // Radius 0.25 leaves straight edges of 1.5, 0.5 and 1.5. The four edges in
                        // each direction together lose (4 - pi) * 0.0625 times that length, about
                        // 0.188 in all, and the eight corners lose about 0.060, so roughly 3.75 of
                        // the 4 remains.
                        return MeshKit::RoundedBox({2, 1, 2}, 0.25f, 3);
                    },
                    {2, 1, 2},
                    // box minus the corner material a sharp box has over a rounded one
                    4.0f - (4 - kPi) * 0.0625f * (1.5f + 0.5f + 1.5f) - (8 - 4.0f / 3 * kPi) * 0.015625f,
                    0.02f},
        ClosedShape{"sphere", [] { return MeshKit::Sphere(1.0f, 24, 16); }, {2, 2, 2}, 4.0f / 3 * kPi, 0.05f},
        ClosedShape{"capsule",
                    [] { return MeshKit::Capsule(0.5f, 3.0f, 24, 6); },
                    {1, 3, 1},
                    kPi * 0.25f * 2.0f + 4.0f / 3 * kPi * 0.125f,
                    0.05f},
        ClosedShape{"cylinder", [] { return MeshKit::Cylinder(1.0f, 1.0f, 2.0f, 32); }, {2, 2, 2}, 2 * kPi, 0.03f},
        ClosedShape{"cone", [] { return MeshKit::Cone(1.0f, 3.0f, 32); }, {2, 3, 2}, kPi, 0.03f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshKitExtrude, ConcaveOutlineInEitherWindingMakesAClosedSolid) {
    // An L shape: area 3 of unit squares.
    std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        auto outline = l;
        // Reversing the points turns the outline's winding round. Volume is signed, so a positive
        // 1.5 both times means that Extrude faces outwards for either input.
        if (reversed) std::reverse(outline.begin(), outline.end());
        Mesh m = MeshKit::Extrude(outline, 0.5f);
        EXPECT_NEAR(Volume(m), 3.0f * 0.5f, 1e-4f) << (reversed ? "clockwise" : "counter-clockwise");
        // A simple outline of n corners splits into n - 2 triangles, here four with three indices
        // each.
        EXPECT_EQ(MeshKit::Triangulate(outline).size(), 4u * 3u);
    }
}

TEST(MeshKitPlane, FollowsTheHeightFunctionAndFacesUp) {
    Mesh m = MeshKit::Plane({4, 4}, {4, 4}, [](float x, float z) { return x * 0.5f + z * 0.25f; });
    // 4 by 4 cells with two triangles each.
    EXPECT_EQ(m.TriangleCount(), 32u);
    for (auto& v : m.vertices) {
        EXPECT_NEAR(v.position.y, v.position.x * 0.5f + v.position.z * 0.25f, 1e-5f);
        EXPECT_GT(v.normal.y, 0.0f);
    }
}

TEST(MeshKitMerge, MovesTintsAndKeepsMirroredPartsOutward) {
    Mesh box = MeshKit::Box({1, 1, 1}, {1, 0.5f, 1, 1});
    // The scale applies first, so the box is mirrored about the origin and then moved to span x
    // from 2.5 to 3.5. Mirroring reverses the winding, which Merge has to undo.
    glm::mat4 mirrored = glm::translate(glm::mat4(1.0f), {3, 0, 0}) * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    Mesh m = MeshKit::Merge({{&box, glm::mat4(1.0f), Color::White()}, {&box, mirrored, {0.5f, 1, 1, 1}}});
    EXPECT_EQ(m.TriangleCount(), 24u);
    EXPECT_NEAR(Volume(m), 2.0f, 1e-4f); // an inside-out copy would cancel out to 0
    EXPECT_NEAR(m.bounds.max.x, 3.5f, 1e-5f);
    // Tint and vertex colour multiply: red is 1 * 0.5 from the tint, green is 0.5 * 1 from the
    // box.
    EXPECT_FLOAT_EQ(m.vertices.back().color.r, 0.5f);
    EXPECT_FLOAT_EQ(m.vertices.back().color.g, 0.5f);
}

TEST(MeshLibraryTest, EqualShapesShareOneMeshAndUnknownOnesGiveNone) {
    MeshShape a;
    a.shape = "sphere";
    a.radius = 0.3f;
    MeshShape b = a;
    EXPECT_EQ(MeshLibrary::Instance().Get(a), MeshLibrary::Instance().Get(b));
    b.radius = 0.4f;
    EXPECT_NE(MeshLibrary::Instance().Get(a), MeshLibrary::Instance().Get(b));
    MeshShape named;
    named.shape = "test_named_model";
    // Instance() is shared across tests, so this name must be one that nothing has added before;
    // the null result depends on it.
    EXPECT_EQ(MeshLibrary::Instance().Get(named), nullptr);
    auto added = MeshLibrary::Instance().Add("test_named_model", MeshKit::Box({1, 1, 1}));
    EXPECT_EQ(MeshLibrary::Instance().Get(named), added);
}

} // namespace
} // namespace engine
