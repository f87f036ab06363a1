/*
 * Moves a camera's transform toward a follow target and turns it to a look-at target, both with
 * exponential damping. Enabling registers it with the world's CameraRig and sets the snap flag, so
 * the first UpdateState lands on the targets instead of easing in from an old pose.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"

#include <cmath>

namespace engine {

namespace {

// Fraction of the remaining distance covered in `dt` so ~95% is covered after `seconds`.
float Follow(float seconds, float dt) {
    // For 0.5 s and a step of 1/60 s this is 1 - exp(-0.1), about 0.095. Two half steps leave the
    // same remainder as one whole step, so settling does not depend on the frame rate.
    return seconds <= 0.0f ? 1.0f : 1.0f - std::exp(-3.0f * dt / seconds);
}

} // namespace

void VirtualCamera::OnEnable() {
    serial_ = CameraRig::Of(GetWorld()).Add(this);
    snap_ = true;
}

void VirtualCamera::OnDisable() {
    if (auto* rig = GetWorld().GetSystem<CameraRig>()) rig->Remove(this);
}

bool VirtualCamera::IsLive() const {
    auto* rig = IsActiveAndEnabled() ? GetWorld().GetSystem<CameraRig>() : nullptr;
    return rig && rig->Live() == this;
}

void VirtualCamera::UpdateState(float dt) {
    Transform& t = transform();
    glm::vec3 pos = t.Position();
    if (GameObject* f = follow.Get()) {
        glm::vec3 desired = f->transform().Position() + followOffset;
        if (snap_) {
            pos = desired;
        } else {
            for (int i = 0; i < 3; ++i)
                pos[i] += (desired[i] - pos[i]) * Follow(damping[i], dt);
        }
        t.SetPosition(pos);
    }
    if (GameObject* l = lookAt.Get()) {
        glm::vec3 dir = l->transform().Position() + lookAtOffset - pos;
        // A target at the camera itself gives no direction, so the rotation stays.
        if (glm::dot(dir, dir) > 1e-10f) {
            glm::quat current = t.Rotation();
            // Turns the transform fully to read the aim back as a rotation; unless snapping, the
            // blend then replaces it.
            t.SetForward(dir);
            glm::quat aim = t.Rotation();
            if (!snap_) t.SetRotation(glm::slerp(current, aim, Follow(lookAtDamping, dt)));
        }
    }
    snap_ = false;
}

CameraState VirtualCamera::State() const {
    const Transform& t = transform();
    return {t.Position(), t.Rotation(), fieldOfView};
}

} // namespace engine
