#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

/// Sits on the object of the real Camera and puts it where the live virtual camera is.
/// When the live one changes, the view blends from where it was to the new one over
/// `defaultBlend` seconds (ease in-out). Stepped at the Late stage (order 0), after every
/// LateUpdate, unless `manualUpdate` is set: then only ManualUpdate moves it.
class CameraBrain : public Behaviour {
public:
    /// Seconds of a blend between virtual cameras; 0 cuts.
    float defaultBlend = 2.0f;
    bool manualUpdate = false;
    /// Blends and damping run on real time (keep moving while the game is paused).
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Steps the rig by this frame's delta.
    void ManualUpdate();
    void Step(float deltaTime);

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    /// 0..1 through the current blend (1 when not blending).
    float BlendProgress() const;

private:
    void Apply(const CameraState& s);
    Ref<VirtualCamera> live_;
    CameraState from_;
    bool blending_ = false;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    Subscription hook_;
};

} // namespace engine
