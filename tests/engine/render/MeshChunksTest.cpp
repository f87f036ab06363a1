#include "engine/render/MeshChunks.h"
#include "engine/render/MeshKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace engine {
namespace {

using Corners = std::array<std::uint32_t, 3>;

std::vector<Corners> TrianglesOf(const Mesh& m, std::size_t first = 0, std::size_t count = ~std::size_t(0)) {
    std::vector<Corners> out;
    const std::size_t end = std::min(m.indices.size(), first + count);
    for (std::size_t i = first; i + 2 < end; i += 3)
        out.push_back({m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    return out;
}

bool Inside(const Bounds& b, glm::vec3 p) {
    return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
}

// The chunks are drawn only where their boxes are in view: each triangle must be in exactly one
// chunk and inside its box, or part of the ground goes missing.
TEST(MeshChunks, SplitTheGroundIntoBoxedRunsOfEveryTriangleOnce) {
    const Mesh before = MeshKit::Plane({96, 80}, {64, 54}, [](float x, float z) { return 0.05f * x - 0.02f * z; });
    Mesh mesh = before;
    const std::vector<MeshChunk> chunks = ChunkTriangles(mesh, 384);
    ASSERT_GE(chunks.size(), 12u);
    EXPECT_LE(chunks.size(), 30u);
    EXPECT_EQ(mesh.vertices.size(), before.vertices.size());

    std::uint32_t next = 0;
    for (const MeshChunk& c : chunks) {
        EXPECT_EQ(c.firstIndex, next) << "chunks follow one another";
        next += c.indexCount;
        EXPECT_LE(c.indexCount / 3, 2u * 384u);
        const auto tris = TrianglesOf(mesh, c.firstIndex, c.indexCount);
        for (const Corners& t : tris)
            for (std::uint32_t i : t)
                EXPECT_TRUE(Inside(c.bounds, mesh.vertices[i].position));
        // A chunk is a patch, not a strip across the ground.
        const glm::vec3 e = c.bounds.max - c.bounds.min;
        EXPECT_LT(std::max(e.x, e.z), 3.0f * std::min(e.x, e.z));
        // Within a chunk the triangles keep the order they had.
        EXPECT_TRUE(std::is_sorted(tris.begin(), tris.end()));
    }
    EXPECT_EQ(next, mesh.indices.size());
    auto was = TrianglesOf(before), now = TrianglesOf(mesh);
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(was, now);
}

TEST(MeshChunks, LeaveSmallAndBrokenMeshesWhole) {
    Mesh small = MeshKit::Sphere(1.0f, 12, 8);
    const auto indices = small.indices;
    EXPECT_TRUE(ChunkTriangles(small, 384).empty());
    EXPECT_EQ(small.indices, indices);

    Mesh broken = MeshKit::Plane({10, 10}, {40, 40});
    broken.indices.back() = std::uint32_t(broken.vertices.size());
    EXPECT_TRUE(ChunkTriangles(broken, 384).empty());

    Mesh thin = MeshKit::Plane({0.01f, 10}, {1, 800}); // next to no width: one column of chunks
    const auto chunks = ChunkTriangles(thin, 384);
    EXPECT_GE(chunks.size(), 2u);
}

} // namespace
} // namespace engine
