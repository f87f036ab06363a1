#pragma once

#include "engine/anim/ProceduralMotion.h"

namespace engine {

/// Surface swimming: arms pull alternately, legs flutter faster, the body rolls and bobs.
class SwimStroke : public ProceduralMotion {
public:
    std::string leftArm, rightArm, leftLeg, rightLeg, body;
    float armSwing = 70.0f;  ///< degrees each way
    float kickSwing = 15.0f; ///< degrees each way
    float kickRate = 3.0f;   ///< kicks per stroke
    float bodyRoll = 8.0f;   ///< degrees each way
    float bobHeight = 0.03f;

    std::vector<std::string> PartNames() const override { return {leftArm, rightArm, leftLeg, rightLeg, body}; }

protected:
    void Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const override;
};

} // namespace engine
