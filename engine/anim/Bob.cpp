/*
 * Moves one part along a sine wave and tilts it on a second sine that trails the first.
 */
#include "engine/anim/Bob.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

void Bob::Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const {
    Shift(pose, slots[0], w * std::sin(angle) * offset);
    // With tiltLag 0.25 the tilt peaks a quarter cycle after the offset does.
    Turn(pose, slots[0], w * std::sin(angle - tiltLag * glm::two_pi<float>()) * tilt);
}

} // namespace engine
