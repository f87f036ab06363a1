/*
 * Checks MeshSnapshot, which renders a mesh to an RGBA image without needing a window or device
 * here. Most tests view a unit box front on, where the silhouette is a square with known pixel
 * bounds, so coverage, colour, depth order and outline can be read at chosen pixels. The rest
 * cover repeatable output, empty input and indices out of range.
 */
#include "engine/render/MeshSnapshot.h"
#include "engine/render/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

std::uint8_t Alpha(const Image& img, int x, int y) {
    return img.Pixel(x, y)[3];
}

// Looking straight along +z at a box: its outline is a square fitted inside the margin.
class MeshSnapshotBox : public ::testing::Test {
protected:
    MeshSnapshot::Options FrontOn() {
        MeshSnapshot::Options o;
        o.width = 64;
        o.height = 64;
        o.viewDirection = {0.0f, 0.0f, 1.0f};
        // A quarter of 64 pixels, 16, stays free on each side.
        o.margin = 0.25f; // the square spans pixels 16..47
        o.outline = 0.0f;
        return o;
    }
    Mesh box = MeshKit::Box({1.0f, 1.0f, 1.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
};

TEST_F(MeshSnapshotBox, CoversItsProjectedSquareAndNothingElse) {
    Image img = MeshSnapshot::Render(box, FrontOn());
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixels 15, 16, 47 and 48 are left unchecked, because smoothing and rounding may give
            // the edge partial alpha.
            const bool inside = x >= 17 && x <= 46 && y >= 17 && y <= 46;
            const bool outside = x < 15 || x > 48 || y < 15 || y > 48;
            if (inside) {
                EXPECT_EQ(Alpha(img, x, y), 255) << x << "," << y;
            }
            if (outside) {
                EXPECT_EQ(Alpha(img, x, y), 0) << x << "," << y;
            }
        }
}

TEST_F(MeshSnapshotBox, ShowsTheMeshColourShadedButNotChanged) {
    Image img = MeshSnapshot::Render(box, FrontOn());
    const std::uint8_t* c = img.Pixel(32, 32);
    EXPECT_GT(c[0], 80);
    // The mesh's red is nine times its green and blue, so a factor of three leaves room for
    // shading while still catching a changed hue.
    EXPECT_GT(c[0], 3 * c[1]);
    EXPECT_GT(c[0], 3 * c[2]);
}

TEST_F(MeshSnapshotBox, NearerFacesHideFartherOnes) {
    // A green plate in front of the red box (the camera looks along +z).
    Mesh scene = box;
    // The plate spans z from -0.65 to -0.55, just in front of the box face at -0.5.
    MeshKit::Append(scene, MeshKit::Box({0.4f, 0.4f, 0.1f}, Color{0.1f, 0.9f, 0.1f, 1.0f}),
                    glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -0.6f}));
    // Drawn in either order, the plate wins.
    Mesh reversed = scene;
    // Swaps whole triangles from both ends towards the middle. Corner k trades with corner k, so
    // each triangle keeps its winding and only the drawing order changes.
    for (std::size_t t = 0; t < reversed.indices.size() / 2 / 3; ++t)
        for (int k = 0; k < 3; ++k)
            std::swap(reversed.indices[t * 3 + k], reversed.indices[reversed.indices.size() - (t + 1) * 3 + k]);
    for (const Mesh* m : {&scene, &reversed}) {
        Image img = MeshSnapshot::Render(*m, FrontOn());
        const std::uint8_t* c = img.Pixel(32, 32);
        EXPECT_GT(c[1], 2 * c[0]);
    }
}

TEST_F(MeshSnapshotBox, OutlineDarkensOnlyTheRingAroundTheSilhouette) {
    MeshSnapshot::Options o = FrontOn();
    o.outline = 2.0f;
    Image img = MeshSnapshot::Render(box, o);
    // The square starts at row 16, so a two pixel outline takes up rows 14 and 15; row 10 is well
    // beyond it and must stay clear.
    const std::uint8_t* ring = img.Pixel(32, 14);
    EXPECT_GT(ring[3], 200);
    EXPECT_LT(ring[0], 40);
    EXPECT_EQ(Alpha(img, 32, 10), 0);
    EXPECT_EQ(Alpha(img, 5, 5), 0);
}

TEST_F(MeshSnapshotBox, SameMeshGivesTheSameBytes) {
    MeshSnapshot::Options o; // the default three-quarter view, outline and smoothing
    Mesh sphere = MeshKit::Sphere(0.5f, 16, 10, Color{0.2f, 0.5f, 0.9f, 1.0f});
    Image a = MeshSnapshot::Render(sphere, o);
    Image b = MeshSnapshot::Render(sphere, o);
    EXPECT_EQ(a.rgba, b.rgba);
}

TEST(MeshSnapshot, EmptyMeshOrSizeGivesATransparentOrEmptyImage) {
    MeshSnapshot::Options o;
    o.width = 8;
    o.height = 8;
    Image img = MeshSnapshot::Render(Mesh{}, o);
    // A mesh without triangles still gives a full sized image, all zero, whereas a width of 0
    // below gives no pixels at all.
    ASSERT_EQ(img.rgba.size(), 8u * 8u * 4u);
    for (std::uint8_t b : img.rgba)
        EXPECT_EQ(b, 0);
    o.width = 0;
    EXPECT_TRUE(MeshSnapshot::Render(MeshKit::Box({1, 1, 1}), o).rgba.empty());
}

TEST(MeshSnapshot, BadIndicesAreSkippedNotRead) {
    Mesh m = MeshKit::Box({1, 1, 1});
    // The three added indices form a complete triangle, so it is the index five past the vertex
    // count that has to be caught, not a partial triangle.
    m.indices.push_back(std::uint32_t(m.vertices.size() + 5));
    m.indices.push_back(0);
    m.indices.push_back(1);
    Image img = MeshSnapshot::Render(m);
    EXPECT_EQ(img.width, 128);
}

} // namespace
} // namespace engine
