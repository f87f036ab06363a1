#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class RenderCollector;

/// Base of everything the renderer draws in the world. Registered with the world's renderer
/// from Awake to OnDestroy; drawn while active and enabled and inside a camera's view.
class Drawable : public Behaviour {
public:
    Material material;

    void Awake() override;
    void OnDestroy() override;

    /// World-space box used for culling; empty draws nothing.
    virtual Bounds WorldBounds() const = 0;
    /// Hands this frame's geometry to the renderer (called only when in view).
    virtual void Collect(RenderCollector& out) const = 0;
    /// Adds shadow casting geometry (called when inside the sun's shadow box).
    virtual void CollectShadow(RenderCollector& out) const {}
    virtual bool CastsShadows() const { return false; }

    /// Whether an enabled camera's view contains the bounds now, whether or not this is enabled.
    bool IsVisible() const;

private:
    friend class Renderer;
    // Still casters go into the cached shadow map: the matrix cast last frame and since when.
    glm::mat4 shadowModel_{0.0f};
    std::uint64_t shadowFrame_ = 0;
    int stillFrames_ = 0;
    // Moving casters that keep near one pose sway: that pose and the frames they kept near it.
    glm::mat4 swayAnchor_{0.0f};
    int swayFrames_ = 0;
    // Likewise for the sea floor bake, from the box: drawn or not, casting or not.
    Bounds floorBounds_;
    std::uint64_t floorFrame_ = 0;
    int floorStillFrames_ = 0;
    bool floorRestless_ = false; ///< moved again after settling once: waits longer to rejoin
};

} // namespace engine
