/*
 * Each step asks the rig for the live virtual camera, updates the enabled ones and writes the
 * resulting pose and field of view to this object. A change of live camera starts a timed blend
 * from the current view, or a cut when there was no view before or the blend time is zero. The
 * hook and manual calls both end in Step, so calling ManualUpdate while the hook is active
 * advances time twice.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

#include <algorithm>

namespace engine {

void CameraBrain::OnEnable() {
    // The flag is read on each run, so switching manualUpdate needs no new hook.
    hook_ = GetWorld().AddHook(Stage::Late, 0, [this] {
        if (!manualUpdate) ManualUpdate();
    });
}

void CameraBrain::OnDisable() {
    hook_.Reset();
}

void CameraBrain::ManualUpdate() {
    Step(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

float CameraBrain::BlendProgress() const {
    // The duration is divided by only while blending, when it is known to be above zero.
    return blending_ ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
}

void CameraBrain::Step(float dt) {
    VirtualCamera* live = CameraRig::Of(GetWorld()).Live();
    if (live != live_.Get()) {
        // Blend from what the camera shows now, which may itself be mid-blend.
        bool hadView = live_.Get() != nullptr || blending_;
        if (live && hadView && defaultBlend > 0.0f) {
            // The old field of view is kept as a fallback for an object without a Camera
            // component.
            from_ = {transform().Position(), transform().Rotation(), from_.fieldOfView};
            if (auto* cam = GetComponent<Camera>()) from_.fieldOfView = cam->fieldOfView;
            blending_ = true;
            elapsed_ = 0.0f;
            duration_ = defaultBlend;
        } else {
            blending_ = false;
        }
        if (live) live->SnapToTargets();
        live_.Reset(live);
    }
    if (!live) {
        blending_ = false;
        return;
    }
    // The enabled cameras are all updated, not just the live one, and before its state is read, so
    // the view uses this step's result.
    for (VirtualCamera* v : CameraRig::Of(GetWorld()).Enabled())
        v->UpdateState(dt);
    CameraState to = live->State();
    if (blending_) {
        elapsed_ += dt;
        float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
        // Smoothstep, with zero slope at both ends: a quarter of the way through, e is 0.0625 *
        // 2.5 = 0.156. The target is read anew each step, so a blend follows a moving camera.
        float e = t * t * (3.0f - 2.0f * t);
        CameraState s{glm::mix(from_.position, to.position, e), glm::slerp(from_.rotation, to.rotation, e),
                      from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * e};
        if (t >= 1.0f) blending_ = false;
        // The finishing step applies the target itself, leaving no rounding from the mix.
        Apply(blending_ ? s : to);
    } else {
        Apply(to);
    }
}

void CameraBrain::Apply(const CameraState& s) {
    transform().SetPositionAndRotation(s.position, s.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

} // namespace engine
