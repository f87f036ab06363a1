#pragma once

#include "engine/core/Component.h"

namespace game {

/// On a group of scenery (rocks, bushes, umbrellas): each drawn child without a collider gets
/// a solid box around its mesh, so the diver walks around it instead of through it.
class ArtObstacles : public engine::Component {
public:
    /// Share of the mesh's width and depth the box keeps (an umbrella blocks at its pole only).
    float footprint = 0.8f;
    /// Lower things (towels) are walked over.
    float minHeight = 0.25f;

    void Awake() override;
};

} // namespace game
