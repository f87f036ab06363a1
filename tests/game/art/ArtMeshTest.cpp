/*
 * Checks that the meshes in the art catalog are well formed, repeatable and reachable both
 * directly and through the shared mesh library. Names are read from the catalog itself, so a new
 * entry is tested without a change here. Comparisons are exact, which works because building with
 * the same name and seed must give identical values.
 */
#include "engine/render/MeshLibrary.h"
#include "src/art/ArtCatalog.h"
#include "src/art/ArtTypes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

namespace {

std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const auto& e : game::ArtCatalog::Entries())
        names.push_back(e.name);
    return names;
}

// Test names may hold only letters, digits and underscores, so "Palm A" becomes "Palm_A". Names
// that differ only in other characters would collide. The cast avoids undefined behaviour for
// negative char values.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string s;
    for (char c : info.param)
        s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
}

// Compares positions, colours and indices without tolerance; normals are left out. The size check
// comes first so that the loop stays inside both vertex lists.
bool SameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].color != b.vertices[i].color)
            return false;
    return true;
}

class ArtMeshTest : public testing::TestWithParam<std::string> {};

TEST_P(ArtMeshTest, BuildsAWellFormedMeshTheSameEveryTime) {
    engine::Mesh m = game::ArtCatalog::Build(GetParam());
    // Without this, an empty mesh would pass the loops below unchecked.
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (auto i : m.indices)
        ASSERT_LT(i, m.vertices.size());
    for (const auto& v : m.vertices) {
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(std::isfinite(v.position[k]));
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(v.color[k] >= 0.0f && v.color[k] <= 1.0f);
    }
    ASSERT_FALSE(m.bounds.Empty());
    EXPECT_LT(glm::length(m.bounds.max - m.bounds.min), 900.0f);
    EXPECT_TRUE(SameMesh(m, game::ArtCatalog::Build(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(EveryNamedMesh, ArtMeshTest, testing::ValuesIn(AllNames()), TestName);

TEST(ArtCatalogTest, NamesAreUnique) {
    auto names = AllNames();
    // Sorting puts equal names side by side, where adjacent_find can see them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ArtCatalogTest, VariantsDifferOnlyByTheirSeed) {
    for (const char* name : {"Palm A", "Rock A", "Bush A", "Coral A", "Seaweed", "Tank Decor"}) {
        const game::ArtEntry* e = game::ArtCatalog::Find(name);
        ASSERT_NE(e, nullptr) << name;
        // A build without a seed must equal one with the entry's own seed, while a seed 100 higher
        // must change the mesh.
        EXPECT_TRUE(SameMesh(game::ArtCatalog::Build(name), game::ArtCatalog::Build(name, e->seed))) << name;
        EXPECT_FALSE(SameMesh(game::ArtCatalog::Build(name, e->seed), game::ArtCatalog::Build(name, e->seed + 100)))
            << name;
    }
}

TEST(ArtCatalogTest, UnknownNamesBuildNothing) {
    EXPECT_EQ(game::ArtCatalog::Find("No Such Mesh"), nullptr);
    EXPECT_EQ(game::ArtCatalog::Build("No Such Mesh").TriangleCount(), 0u);
}

TEST(ArtCatalogTest, RegisteredMeshesComeFromTheLibraryShared) {
    // Registration has to come before the library is asked for a catalog shape.
    game::RegisterArtTypes();
    engine::MeshShape shape;
    shape.shape = "Palm B";
    auto a = engine::MeshLibrary::Instance().Get(shape);
    ASSERT_NE(a, nullptr);
    // Compares pointers: a second request must return the same mesh, not an equal copy.
    EXPECT_EQ(a, engine::MeshLibrary::Instance().Get(shape));
    EXPECT_TRUE(SameMesh(*a, game::ArtCatalog::Build("Palm B")));
}

} // namespace
