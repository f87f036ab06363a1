#pragma once

#include "engine/anim/ProceduralMotion.h"

namespace engine {

/// A travelling wave down a chain of segments (body, then tail pieces): each segment yaws
/// a little later and further than the one before, which reads as a body swimming.
class TailWiggle : public ProceduralMotion {
public:
    std::vector<std::string> segments;
    float amplitude = 12.0f; ///< degrees of yaw of the first segment, each way
    float growth = 0.6f;     ///< extra amplitude per segment, as a fraction of `amplitude`
    float lag = 0.15f;       ///< delay per segment, in cycles

    std::vector<std::string> PartNames() const override { return segments; }

protected:
    void Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const override;
};

} // namespace engine
