#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// Island, sea floor and outdoor props: terrain, palms, rocks, bushes, paths, pier, dive
/// boards, buoys, corals, seaweed and beach things.
class IslandMeshes {
public:
    static void AddTo(std::vector<ArtEntry>& entries);

    static engine::Mesh Terrain();
    static engine::Mesh SeaFloor();
    static engine::Mesh Palm(std::uint32_t seed);
    static engine::Mesh Rock(std::uint32_t seed);
    static engine::Mesh Bush(std::uint32_t seed);
    static engine::Mesh PierSection(std::uint32_t seed);
    static engine::Mesh DiveBoard();
    static engine::Mesh Buoy();
    static engine::Mesh Coral(std::uint32_t seed);
    static engine::Mesh Seaweed(std::uint32_t seed);
    static engine::Mesh BeachUmbrella(std::uint32_t seed);
    static engine::Mesh BeachTowel(std::uint32_t seed);
    static engine::Mesh LifeRing();
};

} // namespace game
