#pragma once

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// A camera-facing sprite in the world (particles, world icons).
struct Billboard {
    glm::vec3 position;
    glm::vec2 size{1, 1};
    float rotation = 0.0f; ///< degrees about the view axis
    glm::vec4 color{1, 1, 1, 1};
    TextureId texture;
};

/// What modules other than the renderer hand it each frame. Filled during the frame
/// (Late stage at the latest), consumed at Render, cleared at EndOfFrame.
class RenderQueue : public WorldSystem {
public:
    /// Adds to the world (once) and returns the queue of `world`.
    static RenderQueue& Of(World& world);

    /// Screen-space lists, drawn after the 3D scene by ascending `order` (stable).
    void Submit2D(const DrawList2D* list, int order = 0) { lists2D_.push_back({list, order}); }
    std::vector<Billboard>& Billboards() { return billboards_; }

    struct Entry2D {
        const DrawList2D* list;
        int order;
    };
    const std::vector<Entry2D>& Lists2D() const { return lists2D_; }
    void Clear() {
        lists2D_.clear();
        billboards_.clear();
    }

private:
    std::vector<Entry2D> lists2D_;
    std::vector<Billboard> billboards_;
    Subscription clearHook_;
    friend struct RenderQueueAccess;
};

} // namespace engine
