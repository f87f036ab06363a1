#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

enum class CameraClear { Color, Depth, Nothing };

/// Draws the scene from its object's pose, looking along +z.
/// Viewport points run (0, 0) bottom-left to (1, 1) top-right of the camera's rect, z = depth
/// in world units along the view (> 0 in front). Screen points are pixels, origin top-left,
/// y down, as pointers and 2D draw lists use.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.45f, 0.7f, 0.9f, 1.0f};
    CameraClear clearFlags = CameraClear::Color;
    /// Cameras draw by ascending depth; the later draws over the earlier.
    float depth = 0.0f;
    /// Normalised part of the screen drawn into (x, y from bottom-left, width, height).
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Layers drawn (bit per layer).
    std::uint32_t cullingMask = 0xffffffffu;

    /// The enabled camera tagged "MainCamera", else the first enabled one, else null.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    /// Pixel size of this camera's part of the screen.
    glm::vec2 PixelSize() const;
    float Aspect() const;
    /// World to eye space of the GPU (right-handed, looking down -z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// Pixels from the top-left of the screen; z is the view depth as for viewport points.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// `viewport.z` is the depth in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// From the near plane through the point; `screen` in pixels from the top-left.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
};

} // namespace engine
