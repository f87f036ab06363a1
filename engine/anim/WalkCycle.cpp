#include "engine/anim/WalkCycle.h"

#include <cmath>

namespace engine {

void WalkCycle::Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const {
    const float s = std::sin(angle);
    Turn(pose, slots[0], {w * legSwing * s, 0, 0});
    Turn(pose, slots[1], {-w * legSwing * s, 0, 0});
    Turn(pose, slots[2], {-w * armSwing * s, 0, 0});
    Turn(pose, slots[3], {w * armSwing * s, 0, 0});
    // Highest when the legs pass under the body, which happens twice a stride.
    Shift(pose, slots[4], {0, w * bobHeight * 0.5f * (1.0f + std::cos(2.0f * angle)), 0});
    Turn(pose, slots[4], {0, w * bodyTwist * s, 0});
}

} // namespace engine
