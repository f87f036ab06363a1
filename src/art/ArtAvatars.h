#pragma once

#include "engine/render/Image.h"

#include <string>

namespace game {

/// Creature pictures for the screens, rendered from the creatures' own meshes.
class ArtAvatars {
public:
    static constexpr int kSize = 128;
    /// The sprite name of a creature's avatar: "avatars/<creature ID>".
    static std::string SpriteName(const std::string& creatureId);
    /// The picture of one creature kind; empty for an unknown ID.
    static engine::Image Render(const std::string& creatureId, int size = kSize);
    /// Renders every creature kind missing from the SpriteStore into it (about 3 ms each).
    static void Register();
};

} // namespace game
