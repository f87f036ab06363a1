/*
 * Converts between world, viewport and screen coordinates for a camera, and lists the camera with
 * its world's renderer while enabled. Points go out through the view and projection matrices and
 * come back through a ray made from their inverse. The screen variants wrap the viewport ones,
 * adding the camera's rect and the flip between y up and y down. Matrices are rebuilt from the
 * current pose and fields on each call, with nothing cached.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Takes the first tagged camera in the renderer's list, so with several tagged the list order
// decides. Null without a current world, a renderer or a camera.
Camera* Camera::Main() {
    World* w = World::Current();
    Renderer* r = w ? w->GetSystem<Renderer>() : nullptr;
    if (!r) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : r->Cameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    Renderer::Of(GetWorld()).AddCamera(this);
}
void Camera::OnDisable() {
    if (auto* r = GetWorld().GetSystem<Renderer>()) r->RemoveCamera(this);
}

// At least one pixel each way, so a zero-sized rect or screen cannot make Aspect divide by zero.
glm::vec2 Camera::PixelSize() const {
    glm::vec2 s = glm::vec2(Screen::Size()) * glm::vec2(rect.z, rect.w);
    return glm::max(s, glm::vec2(1.0f));
}

float Camera::Aspect() const {
    glm::vec2 s = PixelSize();
    return s.x / s.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone: the object's scale does not affect the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our +z forward becomes the GPU's -z forward.
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // The size is half the height: 5 with an aspect of 2 shows 20 by 10 units.
        float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * eye;
    // In perspective, w is the depth along the view, so it reaches zero for a point in the
    // camera's own plane. Behind the camera it is negative and x and y come out mirrored; check
    // the returned z before using them.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc * 0.5f + 0.5f, -eye.z};
}

// With rect (0.5, 0, 0.5, 1) on an 800 by 600 screen, viewport (0.5, 0.25) is pixel (600, 150)
// from the bottom-left, returned as (600, 450). The depth passes through unchanged.
glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& vp) const {
    glm::vec2 screen = glm::vec2(Screen::Size());
    glm::vec2 px = (glm::vec2(rect.x, rect.y) + glm::vec2(vp) * glm::vec2(rect.z, rect.w)) * screen;
    return {px.x, screen.y - px.y, vp.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    glm::vec2 screen = glm::vec2(Screen::Size());
    glm::vec2 px{s.x, screen.y - s.y};
    // Undoes the rect placement; the floor on the rect's size prevents a division by zero.
    glm::vec2 vp = (px / screen - glm::vec2(rect.x, rect.y)) / glm::max(glm::vec2(rect.z, rect.w), glm::vec2(1e-6f));
    return {vp, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    Ray ray = ViewportPointToRay(glm::vec2(vp));
    // The ray starts on the near plane; walk to the asked depth along the view axis.
    glm::vec3 forward = transform().Forward();
    // The cosine of the angle between ray and view axis, which turns depth into distance along the
    // ray. With a cosine of 0.5, going from depth 0.3 to 10 takes 9.7 / 0.5 = 19.4 units.
    float along = glm::dot(ray.direction, forward);
    float startDepth = glm::dot(ray.origin - transform().Position(), forward);
    return ray.origin + ray.direction * ((vp.z - startDepth) / along);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    // Unprojects the same point at clip depths -1 and 1 and joins the two. Each needs its own
    // division by w, since the inverse of a perspective matrix does not leave w at 1. This works
    // for orthographic views too, where the rays run parallel.
    glm::mat4 inv = glm::inverse(ViewProjectionMatrix());
    glm::vec2 ndc = vp * 2.0f - 1.0f;
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

} // namespace engine
