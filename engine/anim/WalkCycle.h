#pragma once

#include "engine/anim/ProceduralMotion.h"

namespace engine {

/// Legs and arms swing in opposition, the body bobs twice per stride and twists a little.
/// Pitch is about each part's local x; empty part names are skipped.
class WalkCycle : public ProceduralMotion {
public:
    std::string leftLeg, rightLeg, leftArm, rightArm, body;
    float legSwing = 30.0f;  ///< degrees each way
    float armSwing = 25.0f;  ///< degrees each way
    float bobHeight = 0.04f; ///< body rise at mid-stride
    float bodyTwist = 4.0f;  ///< degrees of yaw each way

    std::vector<std::string> PartNames() const override { return {leftLeg, rightLeg, leftArm, rightArm, body}; }

protected:
    void Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const override;
};

} // namespace engine
