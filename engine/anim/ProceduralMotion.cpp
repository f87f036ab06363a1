/*
 * Bind turns part names into pose slots, and Apply turns a clip phase into an angle for the
 * subclass's Evaluate. Bind must come first, because Apply does nothing while the slot list is
 * empty.
 */
#include "engine/anim/ProceduralMotion.h"

#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

namespace engine {

void ProceduralMotion::Bind(const std::function<int(const std::string&)>& slotOf) {
    slots_.clear();
    // An unnamed part still takes a place, as -1, so slots stay aligned with PartNames(); Turn and
    // Shift skip negative slots.
    for (const std::string& name : PartNames())
        slots_.push_back(name.empty() ? -1 : slotOf(name));
}

void ProceduralMotion::Apply(float phase, std::span<PartPose> pose) const {
    if (weight == 0.0f || slots_.empty()) return;
    // With cycles = 2 and no offset, phase 0.25 gives half a turn, pi radians.
    float angle = (phase * cycles + phaseOffset) * glm::two_pi<float>();
    Evaluate(angle, weight, slots_, pose);
}

void ProceduralMotion::Turn(std::span<PartPose> pose, int slot, const glm::vec3& degrees) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= pose.size()) return;
    pose[slot].rotation = pose[slot].rotation * Transform::EulerToQuat(degrees);
}

void ProceduralMotion::Shift(std::span<PartPose> pose, int slot, const glm::vec3& offset) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= pose.size()) return;
    pose[slot].position += offset;
}

} // namespace engine
