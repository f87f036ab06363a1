#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

/// Draws nothing. The renderer still culls and batches, so its statistics hold.
class NullRenderDevice : public RenderDevice {
public:
    void BeginFrame(glm::ivec2, glm::ivec2) override { ++frames; }
    void DrawView(const ViewPacket&) override {}
    void Draw2D(const std::vector<const DrawList2D*>&, glm::ivec2) override {}
    void EndFrame() override {}
    int frames = 0;
};

} // namespace engine
