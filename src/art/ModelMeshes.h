#pragma once

#include "src/art/ArtCatalog.h"

#include <string>
#include <vector>

namespace game {

/// The tank models on sale, each its own colours and trim on the basic tank's shape:
/// "Tank Frame <Look>", "Tank Stand <Look>" and "Tank Trim <Look>" for the looks Reef, Lagoon,
/// Coral and Ocean; and a picture of every tank model for the model screen.
class ModelMeshes {
public:
    struct TankLook {
        const char* look;
        /// The record the picture is for ("avatar_" + ID).
        const char* modelId;
        const char* frame;
        const char* standWood;
        const char* standEdge;
    };
    static const std::vector<TankLook>& TankLooks();

    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Frame(const TankLook& look);
    static engine::Mesh Stand(const TankLook& look);
    /// Corner caps and a crest above the lamp bar; grander for the later looks.
    static engine::Mesh Trim(const TankLook& look);
    /// Small likenesses of the statues, hats and bags of the shops, by record ID; empty for
    /// an unknown ID.
    static engine::Mesh Keepsake(const std::string& id);
    /// Renders the picture of every tank model (the basic tank included), statue, hat and bag
    /// into the SpriteStore as "avatar_" + ID (missing ones only).
    static void RegisterAvatars();
};

} // namespace game
