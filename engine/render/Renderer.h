#pragma once

#include "engine/core/World.h"
#include "engine/render/FramePacket.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Drawable;
class Fog;
class Light;
struct Frustum;

/// Draws the world's enabled cameras at the Render stage (order 0), then the 2D lists of the
/// RenderQueue. Culling, batching and sorting happen here on the CPU for every device, so
/// headless runs (null device) count what a window would draw.
class Renderer : public WorldSystem {
public:
    /// Adds to the world once (with a null device) and returns the renderer of `world`.
    static Renderer& Of(World& world);
    static Renderer* Current();

    explicit Renderer(World& world);
    ~Renderer() override;

    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *device_; }

    /// Draws a frame now (the Render stage hook calls this).
    void Render();
    const RenderStats& Stats() const { return stats_; }
    /// The packet of the last camera drawn (tests and debugging).
    const ViewPacket& LastView() const { return view_; }
    /// Reads the last frame back from the device (empty when headless).
    Image Capture() { return device_->ReadPixels(); }
    /// Writes the last frame as PNG; false when headless or on failure.
    bool Screenshot(const std::string& path);

    /// Whether any enabled camera that draws `layer` has the box in view.
    bool IsVisible(const Bounds& bounds, int layer) const;
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const Light* Sun() const { return lights_.empty() ? nullptr : lights_.front(); }

    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddDrawable(Drawable* d);
    void RemoveDrawable(Drawable* d);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    void AddFog(Fog* f);
    void RemoveFog(Fog* f);

private:
    void BuildView(const Camera& camera, ViewPacket& out);
    void BuildShadowMatrix(const Camera& camera, const Light& light, ViewPacket& out) const;
    void AddBillboards(RenderCollector& out) const;
    void Batch(std::vector<RenderCollector::MeshItem>& items, std::vector<MeshBatch>& batches, ViewPacket& out) const;
    void Count(const ViewPacket& view);

    World& world_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Light*> lights_;
    std::vector<Fog*> fogs_;
    std::vector<Camera*> sortedCameras_;
    std::vector<const DrawList2D*> lists2D_;
    RenderCollector collector_;
    ViewPacket view_;
    RenderStats stats_;
    Subscription hook_;
};

} // namespace engine
