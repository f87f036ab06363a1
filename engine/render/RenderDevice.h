#pragma once

#include "engine/render/FramePacket.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQueue.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// Where frames go: the GL device of a window, or nothing (headless).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// The 3D views draw into `sceneSize` pixels (the render scale), scaled up to the screen
    /// under the 2D lists.
    virtual void BeginFrame(glm::ivec2 screenSize, glm::ivec2 sceneSize) = 0;
    /// One camera; views arrive by ascending camera depth; viewports in scene pixels.
    virtual void DrawView(const ViewPacket& view) = 0;
    /// Screen-space lists over the finished 3D image, already in drawing order.
    virtual void Draw2D(const std::vector<const DrawList2D*>& lists, glm::ivec2 screenSize) = 0;
    virtual void EndFrame() = 0;
    /// The finished frame (rows top to bottom), or an empty image when there is none.
    virtual Image ReadPixels() { return {}; }
    /// Asks for multisampled 3D views; the device keeps them single-sampled where the driver
    /// has no multisampling.
    virtual void SetAntiAliasing(bool on) { (void)on; }
    /// Samples per pixel the 3D views draw with from the next frame (1 without anti-aliasing).
    virtual int Samples() const { return 1; }
};

} // namespace engine
