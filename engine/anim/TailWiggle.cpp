/*
 * Yaws a chain of parts with one sine wave, delayed and scaled by segment index.
 */
#include "engine/anim/TailWiggle.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

void TailWiggle::Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const float fi = static_cast<float>(i);
        // With the defaults and w = 1, index 2 swings 12 * (1 + 0.6 * 2) = 26.4 degrees.
        const float amp = w * amplitude * (1.0f + growth * fi);
        Turn(pose, slots[i], {0, amp * std::sin(angle - fi * lag * glm::two_pi<float>()), 0});
    }
}

} // namespace engine
