#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The diver, built from parts that hinge at their origins so the animator can swing them:
/// torso (hips at the origin), head (neck), arms (shoulders), legs (hips), fins, the bag
/// worn on the back and the full-bag marker.
class DiverMeshes {
public:
    static constexpr float kHipHeight = 0.8f;
    static constexpr float kShoulderHeight = 0.62f; ///< above the hips
    static constexpr float kShoulderWidth = 0.3f;
    static constexpr float kHipWidth = 0.13f;

    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Torso();
    static engine::Mesh Head();
    static engine::Mesh Arm();
    static engine::Mesh Leg();
    static engine::Mesh Fin();
    static engine::Mesh Bag();
    static engine::Mesh FullMarker();
};

} // namespace game
