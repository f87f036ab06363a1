#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The shop's looks as worn and shown in the world. Hats face +z with their origin at the band
/// (their templates seat them on the diver's head): "Hat Cap", "Hat Pirate", "Hat Crown". Bags hang
/// on the back (origin the middle of the back, reaching towards -z): "Bag Basket", "Bag Barrel";
/// the net bag is the diver's own. Statues stand on the origin: "Statue Anchor",
/// "Statue Dolphin", "Statue Whale".
class WearMeshes {
public:
    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Cap();
    static engine::Mesh PirateHat();
    static engine::Mesh Crown();
    static engine::Mesh Basket();
    static engine::Mesh Barrel();
    /// The statue of a statue record ID on a stone plinth; empty for an unknown ID.
    static engine::Mesh Statue(const char* id);
};

} // namespace game
