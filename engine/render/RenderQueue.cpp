/*
 * Creates a world's queue on first request and installs its end-of-frame clearing along with it.
 */
#include "engine/render/RenderQueue.h"

namespace engine {

struct RenderQueueAccess {
    static void Hook(World& world, RenderQueue& q) {
        // The hook refers to this queue, so its address must not change.
        q.clearHook_ = world.AddHook(Stage::EndOfFrame, 1000, [&q] { q.Clear(); });
    }
};

RenderQueue& RenderQueue::Of(World& world) {
    if (auto* q = world.GetSystem<RenderQueue>()) return *q;
    auto& q = world.AddSystem<RenderQueue>();
    RenderQueueAccess::Hook(world, q);
    return q;
}

} // namespace engine
