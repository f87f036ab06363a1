#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// Badges floated over characters, painted from shapes into the "art/badges" texture:
/// "badges/full" (a red pill reading FULL) for a diver whose bag is full, "badges/plus_one"
/// (a gold "+1") rising at each catch.
class BadgeArt {
public:
    /// Builds and registers the badges; building again gives the same pixels.
    static void Build();
    /// Makes `target` draw the badge `sprite` as a camera-facing quad `height` units tall
    /// (the badges are built first when missing).
    static void Dress(engine::GameObject& target, const std::string& sprite, float height);
};

} // namespace game
