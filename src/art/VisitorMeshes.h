#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// Hall visitors, built from parts that hinge at their origins like the diver's (torso with
/// the hips at the origin, head at the neck, arms at the shoulders, legs at the hips), in a few
/// looks: "Visitor Torso {v}", "Visitor Head {v}", "Visitor Arm {v}", "Visitor Leg {v}".
class VisitorMeshes {
public:
    static constexpr int kVariants = 4;
    static constexpr float kHipHeight = 0.82f;
    static constexpr float kShoulderHeight = 0.6f; ///< above the hips
    static constexpr float kHipWidth = 0.12f;

    /// Half the shoulder span of a look.
    static float ShoulderWidth(int variant);
    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Torso(int variant);
    static engine::Mesh Head(int variant);
    static engine::Mesh Arm(int variant);
    static engine::Mesh Leg(int variant);
};

} // namespace game
