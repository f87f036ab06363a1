/*
 * Poses a swimmer from sines of the cycle angle, addressing parts by their position in
 * PartNames(), so the two orders must match.
 */
#include "engine/anim/SwimStroke.h"

#include <cmath>

namespace engine {

void SwimStroke::Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const {
    const float s = std::sin(angle);
    const float kick = std::sin(angle * kickRate);
    Turn(pose, slots[0], {w * armSwing * s, 0, 0});
    Turn(pose, slots[1], {-w * armSwing * s, 0, 0});
    Turn(pose, slots[2], {w * kickSwing * kick, 0, 0});
    Turn(pose, slots[3], {-w * kickSwing * kick, 0, 0});
    Turn(pose, slots[4], {0, 0, w * bodyRoll * s});
    // Doubling the angle gives two bobs per stroke.
    Shift(pose, slots[4], {0, w * bobHeight * std::sin(2.0f * angle), 0});
}

} // namespace engine
