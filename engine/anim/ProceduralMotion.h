#pragma once

#include "engine/anim/AnimationClip.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A generated motion layered over a clip's keyframes: it turns and offsets named parts
/// on top of the rest (or keyframed) pose, running one cycle per clip cycle. Subclasses are content
/// records ("$type": "WalkCycle", ...), so the same code moves every generated character.
class ProceduralMotion {
public:
    virtual ~ProceduralMotion() = default;

    /// Overall strength: 0 leaves the rest pose, 1 the authored amplitudes.
    float weight = 1.0f;
    /// Cycles of this motion per clip cycle (a stride clip may hold two steps).
    float cycles = 1.0f;
    /// Shifts the motion within the cycle, in cycles.
    float phaseOffset = 0.0f;

    /// Resolves part names to slots of the controller's part table.
    void Bind(const std::function<int(const std::string&)>& slotOf);
    /// Adds this motion at `phase` (0..1 of the clip cycle) to `pose`.
    void Apply(float phase, std::span<PartPose> pose) const;
    /// Every part this motion moves, for binding.
    virtual std::vector<std::string> PartNames() const = 0;

protected:
    /// `angle` is the cycle angle in radians; `slots` follow PartNames().
    /// Amplitudes are already scaled by `weight` through `w`.
    virtual void Evaluate(float angle, float w, std::span<const int> slots, std::span<PartPose> pose) const = 0;

    /// Turns a part by Euler degrees on top of what the clip set.
    static void Turn(std::span<PartPose> pose, int slot, const glm::vec3& degrees);
    /// Moves a part by a local offset on top of what the clip set.
    static void Shift(std::span<PartPose> pose, int slot, const glm::vec3& offset);

private:
    std::vector<int> slots_;
};

} // namespace engine
