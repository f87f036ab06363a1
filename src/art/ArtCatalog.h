#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// One named model of the game's art: how to build it from a seed.
struct ArtEntry {
    std::string name;
    /// The seed the named mesh is built from; variants of one shape differ only here.
    std::uint32_t seed = 1;
    std::function<engine::Mesh(std::uint32_t seed)> build;
};

/// Every procedural mesh content can name as {"shape": "<name>"}.
class ArtCatalog {
public:
    /// All entries in a fixed order (built once).
    static const std::vector<ArtEntry>& Entries();
    /// Null for an unknown name.
    static const ArtEntry* Find(const std::string& name);
    /// The named mesh from its own seed, or from `seed` when given; empty for an unknown name.
    static engine::Mesh Build(const std::string& name);
    static engine::Mesh Build(const std::string& name, std::uint32_t seed);
    /// Adds every entry to the MeshLibrary as a generator (built on first use); repeat calls do nothing.
    static void RegisterMeshes();
};

} // namespace game
