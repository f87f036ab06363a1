#pragma once

#include "src/art/ArtCatalog.h"

#include <string>
#include <vector>

namespace game {

/// The pets that follow the diver, each standing on the origin facing +z about knee high:
/// "Pet Turtle", "Pet Crab" and "Pet Seal"; and their pictures for the pet screen.
class PetMeshes {
public:
    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Turtle();
    static engine::Mesh Crab();
    static engine::Mesh Seal();
    /// Renders each pet's picture into the SpriteStore as "avatar_<pet ID>" (missing ones only).
    static void RegisterAvatars();
};

} // namespace game
