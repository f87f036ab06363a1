#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

/// A pose a camera can take.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

/// A camera placement the CameraBrain can show: follows a target at an offset and aims at a
/// look-at target, each with damping. The enabled one of highest priority is live (among equals,
/// the one enabled last). Moves its own transform to the pose it computes.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    /// World-space offset from the follow target to the camera.
    glm::vec3 followOffset{0.0f, 6.0f, -8.0f};
    /// World-space offset from the look-at target to the aimed point (framing).
    glm::vec3 lookAtOffset{0.0f};
    /// Seconds to settle on the follow position, per world axis; 0 keeps up exactly.
    glm::vec3 damping{0.5f, 0.5f, 0.5f};
    /// Seconds to settle on the aim.
    float lookAtDamping = 0.3f;
    float fieldOfView = 60.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// Moves toward the targets by `deltaTime` (the brain calls this each step).
    void UpdateState(float deltaTime);
    /// The next update jumps straight onto the targets.
    void SnapToTargets() { snap_ = true; }
    CameraState State() const;
    bool IsLive() const;
    std::uint64_t ActivationSerial() const { return serial_; }

private:
    std::uint64_t serial_ = 0;
    bool snap_ = true;
};

} // namespace engine
