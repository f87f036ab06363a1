#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include <glm/glm.hpp>

class CustomDynamicJoystick;
namespace engine {
class Input;
}

/// The input area of the on-screen joystick. Each frame it sends one movement input: the
/// keyboard or game-controller axes when pressed, else the held joystick, else the scripted
/// stick. Touches that began on the UI are left to the UI.
class ControlPositionJoyStick : public engine::Behaviour {
public:
    /// Controller pulls up to this length count as resting.
    static constexpr float kControllerDeadzone = 0.15f;

    engine::Ref<CustomDynamicJoystick> _mJoyStick;
    /// Hide the joystick while it is not touched.
    bool disableWhenNotUse = true;
    engine::Ref<engine::GameObject> JoyStickParent;

    /// x to the right, y forward, each within -1..1; raised every frame.
    static inline engine::Event<glm::vec2> OnChangeMoveInput;

    /// The input of this frame as sent.
    glm::vec2 LastInput() const { return lastInput_; }

    virtual void Init() {}
    virtual void OnPointerUpCallback() {}
    virtual void OnPointerDownCallback() {}
    virtual void OnDragCallback() {}
    virtual void OnPointerUp();
    virtual void OnPointerDown(glm::vec2 screenPosition);
    virtual void OnDrag(glm::vec2 screenPosition);

    void Awake() override;
    void Update() override;
    void OnDisable() override { Release(); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Release();
    }
    void OnApplicationPause(bool paused) override {
        if (paused) Release();
    }

    /// A loading screen is up (the start-up overlay or the map's loading screen).
    static bool LoadingShown();

private:
    glm::vec2 ReadInput(const engine::Input& in) const;
    /// The arrow and WASD keys alone, each axis -1, 0 or 1.
    static glm::vec2 KeyAxes(const engine::Input& in);
    void TrackPointers();
    bool InArea(glm::vec2 screenPosition);
    void Release();

    int pointerId_ = -1;
    glm::vec2 lastInput_{0.0f};
};
