#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace engine {

/// How an Euler rotation tween picks its way.
enum class RotateMode : std::uint8_t {
    Shortest, ///< each angle turns at most 180° to the target
    Full,     ///< angles travel from their current reading to the numbers as given
};

/// Tweens of a transform. Each targets the transform's object: destroying the object ends
/// them quietly, and Tween::KillTarget(object) finds them.
class TransformTween {
public:
    static Tween Move(Transform& t, const glm::vec3& end, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& end, float duration);
    /// One local coordinate (0 x, 1 y, 2 z); the others stay free for other tweens.
    static Tween LocalMoveAxis(Transform& t, int axis, float end, float duration);
    /// One arc `height` above the straight path (world space), linear horizontal travel.
    static Tween Jump(Transform& t, const glm::vec3& end, float height, float duration);
    static Tween LocalJump(Transform& t, const glm::vec3& end, float height, float duration);

    /// World Euler angles (degrees).
    static Tween Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// One local Euler angle (0 x, 1 y, 2 z).
    static Tween LocalRotateAxis(Transform& t, int axis, float degrees, float duration,
                                 RotateMode mode = RotateMode::Shortest);
    /// Turns by `eulerDelta` on top of the rotation at the start (any size, 360 = a full
    /// turn); with incremental loops it keeps spinning.
    static Tween RotateBy(Transform& t, const glm::vec3& eulerDelta, float duration, bool worldSpace = false);

    static Tween Scale(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, const glm::vec3& end, float duration);
    /// One local scale component (0 x, 1 y, 2 z); the others stay free for other tweens.
    static Tween ScaleAxis(Transform& t, int axis, float end, float duration);

    /// Shakes the local position and returns it to where it was.
    static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
};

} // namespace engine
