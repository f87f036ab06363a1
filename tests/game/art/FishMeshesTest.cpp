#include "src/art/FishMeshes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// FNV-1a over the exact bits of every vertex field and index: a mesh that moves by one ulp shows.
struct MeshHash {
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
};

std::uint64_t Hash(const engine::Mesh& m) {
    MeshHash hash;
    for (const auto& v : m.vertices) {
        hash.Add(&v.position, sizeof v.position);
        hash.Add(&v.normal, sizeof v.normal);
        hash.Add(&v.color, sizeof v.color);
        hash.Add(&v.uv, sizeof v.uv);
    }
    hash.Add(m.indices.data(), m.indices.size() * sizeof(std::uint32_t));
    hash.Add(&m.bounds, sizeof m.bounds);
    return hash.h;
}

struct BodySnapshot {
    const char* id;
    std::size_t vertices;
    std::size_t indices;
    std::uint64_t hash;
};

// Recorded from the bodies as shipped; a change here changes how every fish looks in game.
constexpr BodySnapshot kBodies[] = {
    {"clownfish", 1392, 1392, 0xd7e554be770d607eull},
    {"blue_tang", 1464, 1464, 0xa89c0bc031c7e1b4ull},
    {"butterflyfish", 1356, 1356, 0xcaee75a3f4e8f0d1ull},
    {"angelfish", 1320, 1320, 0xe775055c5e2b521aull},
    {"pufferfish", 1752, 1752, 0x04d465ada150edaeull},
    {"lionfish", 1968, 1968, 0x03bca670678e48e9ull},
    {"manta_ray", 288, 288, 0x8f332a1da9a2cb27ull},
    // Sea-floor kinds and unknown IDs have no body: an empty mesh with empty bounds.
    {"starfish", 0, 0, 0x6000e85b2e2f185full},
    {"sea_urchin", 0, 0, 0x6000e85b2e2f185full},
    {"conch", 0, 0, 0x6000e85b2e2f185full},
    {"no_such_fish", 0, 0, 0x6000e85b2e2f185full},
};

TEST(FishMeshesTest, BodiesMatchTheirSnapshotBitForBit) {
    for (const auto& snap : kBodies) {
        SCOPED_TRACE(snap.id);
        engine::Mesh m = game::FishMeshes::Body(snap.id);
        EXPECT_EQ(m.vertices.size(), snap.vertices);
        EXPECT_EQ(m.indices.size(), snap.indices);
        EXPECT_EQ(Hash(m), snap.hash);
    }
}

TEST(FishMeshesTest, EverySwimmingKindHasABodyAndOnlyThey) {
    for (const auto& kind : game::FishMeshes::Kinds()) {
        SCOPED_TRACE(kind.id);
        EXPECT_EQ(game::FishMeshes::Body(kind.id).vertices.empty(), !kind.swims);
    }
}

} // namespace
