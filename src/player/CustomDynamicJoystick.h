#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <glm/glm.hpp>

/// An on-screen stick that appears where the finger lands, follows the finger once pulled past
/// `moveThreshold` radii, and hides when released. Positions are screen pixels (y down); the
/// input is x right, y up the screen, within the unit circle.
class CustomDynamicJoystick : public engine::Behaviour {
public:
    /// Pixels of a full pull when the background has no rectangle to measure.
    float radius = 100.0f;
    /// Background (ring) and handle (knob) shown while held.
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> handle;

    float MoveThreshold() const { return moveThreshold_; }
    void SetMoveThreshold(float value);

    void OnPointerDown(glm::vec2 screenPosition);
    void OnDrag(glm::vec2 screenPosition);
    void OnPointerUp();

    bool IsHeld() const { return held_; }
    glm::vec2 Direction() const { return input_; }
    /// Where the background sits now, in screen pixels.
    glm::vec2 Center() const { return center_; }
    float Radius() const;

    void Awake() override;

private:
    friend void RegisterPlayerTypes();
    void PlaceVisuals();

    float moveThreshold_ = 1.0f;
    bool held_ = false;
    glm::vec2 center_{0.0f};
    glm::vec2 input_{0.0f};
};
