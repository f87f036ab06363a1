#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSystem.h"

#include <glm/glm.hpp>

namespace engine {

/// Keeps a UI element over a world object: every frame after the camera has moved, the
/// target's point goes world → screen → the parent rectangle's space. The element is hidden
/// (not drawn, not hit) while the target is gone or behind the camera.
class WorldAnchor : public Behaviour {
public:
    Ref<GameObject> target;
    /// Added to the target's world position.
    glm::vec3 worldOffset{0.0f};
    /// Added on screen, in canvas units.
    glm::vec2 screenOffset{0.0f};
    /// Overrides the world's projection (the main camera's) when set.
    WorldToScreenFn projection;

    /// Whether the last placement found the target in front of the camera.
    bool IsShown() const { return shown_; }
    /// Places the element now (the UI system calls it at Late 100).
    void Place();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown_ = false;
};

} // namespace engine
