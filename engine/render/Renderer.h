#pragma once

#include "engine/core/World.h"
#include "engine/render/FramePacket.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ViewGeometry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Drawable;
class Fog;
class Light;
struct Frustum;

/// Draws the world's enabled cameras at the Render stage (order 0), then the 2D lists of the
/// RenderQueue. Culling, batching and sorting happen here on the CPU for every device given,
/// so a NullRenderDevice counts what a window would draw; with no device at all (headless)
/// frames are skipped.
class Renderer : public WorldSystem {
public:
    /// Adds to the world once (with a null device) and returns the renderer of `world`.
    static Renderer& Of(World& world);
    static Renderer* Current();

    explicit Renderer(World& world);
    ~Renderer() override;

    /// Null leaves the renderer without a device: frames are not built at all.
    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& Device() { return *device_; }
    bool HasDevice() const { return hasDevice_; }
    /// Share of the screen's pixels along each side the 3D scene is drawn at, 0.5 to 1; the
    /// picture is scaled up to the screen and the 2D lists stay sharp.
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale_; }
    /// Multisampled 3D views where the device has them; kept across device changes.
    void SetAntiAliasing(bool on);
    bool AntiAliasing() const { return antiAliasing_; }
    /// Pixels the 3D views draw into this frame.
    glm::ivec2 SceneSize() const { return sceneSize_; }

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

    /// Frames a shadow caster must keep its pose before it joins the cached shadow map. Long
    /// beside kSwayFrames: a thing that stops now and then rests among the swaying ones, where
    /// its coming and going does not draw every still caster again.
    static constexpr int kStillFrames = 90;
    /// A moving caster sways once it has kept within kSwayTexels shadow texels of one pose for
    /// this many frames (trees in the wind, moored boats, people waiting); it travels otherwise.
    static constexpr int kSwayFrames = 30;
    static constexpr float kSwayTexels = 6.0f;
    /// Texels across below which a caster under water casts nothing (the sea blurs it away).
    static constexpr float kMinUnderwaterTexels = 4.0f;
    /// How far above the sea a thing swimming in it may reach (a fish's back, a swimmer's head).
    static constexpr float kSubmergedReach = 0.5f;
    /// Longest side of a thing that swims (fish, a swimmer); larger ones are ground or scenery.
    static constexpr float kSubmergedSize = 3.0f;
    /// Frames a thing standing out of the sea that moved again after settling must keep still
    /// before it rejoins the sea floor bake (anything else: kStillFrames).
    static constexpr int kRestlessStillFrames = 120;
    /// Moving things the sea's foam rings in one view, nearest the camera first.
    static constexpr int kMaxFoamMovers = 16;
    /// Diagonal of the smallest moving thing the foam rings (a buoy, a person; not a fish).
    static constexpr float kMinFoamMover = 1.0f;
    /// ... and of the largest (a boat; not the ground).
    static constexpr float kMaxFoamMover = 16.0f;

private:
    void BuildView(const Camera& camera, ViewPacket& out);
    void SetUpView(const Camera& camera, ViewPacket& out) const;
    void SetUpLighting(const Camera& camera, ViewPacket& out);
    void CollectVisible(const Camera& camera, ViewPacket& out);
    void BuildShadowMatrix(const Camera& camera, const Light& light, ViewPacket& out);
    void CollectShadowCasters(const Camera& camera, ViewPacket& out);
    bool Underwater(const Bounds& b) const;
    bool Submerged(const Bounds& b) const;
    void MarkUnderwater();
    void CollectSeaFloor(ViewPacket& out);
    void CollectFoamMovers(ViewPacket& out);
    static bool InSeaFloor(const Drawable& d, const Bounds& b, const WaterDraw& w);
    void MarkMotion(Drawable& d, std::size_t firstItem);
    void BatchMeshes(ViewPacket& out);
    void BatchTriangles(ViewPacket& out);
    void PlaceWater(ViewPacket& out);
    void AddBillboards(RenderCollector& out) const;
    void Batch(std::vector<RenderCollector::MeshItem>& items, std::vector<MeshBatch>& batches, ViewPacket& out) const;
    void Count(const ViewPacket& view);

    World& world_;
    std::unique_ptr<RenderDevice> device_;
    bool hasDevice_ = false;
    float renderScale_ = 1.0f;
    bool antiAliasing_ = true;
    glm::ivec2 sceneSize_{1};
    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Light*> lights_;
    std::vector<Fog*> fogs_;
    std::vector<Camera*> sortedCameras_;
    std::vector<const DrawList2D*> lists2D_;
    RenderCollector collector_;
    std::vector<Bounds> bounds_; ///< this view's box of each of drawables_, empty when skipped
    float receiversLow_ = 0.0f, receiversHigh_ = 0.0f;
    // The heights the shadow box spans, kept a while after what is drawn spans less.
    struct SlabHold {
        const Camera* camera = nullptr;
        float low = 0.0f, high = 0.0f;
        int shrunkFrames = 0;
    };
    SlabHold slab_;
    static constexpr int kSlabHoldFrames = 120;
    // The shadow box in use and the light-space bounds it covers, kept while what must be
    // covered stays inside them.
    struct BoxHold {
        const Camera* camera = nullptr;
        glm::vec3 direction{0.0f};
        float texel = 0.0f;
        glm::vec3 lo{0.0f}, hi{0.0f};
        ShadowBox box;
    };
    BoxHold box_;
    static constexpr float kBoxMarginTexels = 8.0f;
    float shadowTexel_ = 0.0f;
    std::vector<glm::vec3> points_;
    std::vector<std::pair<float, std::size_t>> batchOrder_; ///< far depth, batch: the opaque order
    std::vector<MeshBatch> sortedBatches_;
    std::uint64_t frame_ = 0;
    // What the device's sea floor was baked from: a hash of the water and the still things under it.
    std::uint64_t seaFloorKey_ = 0;
    std::uint32_t seaFloorVersion_ = 0;
    std::vector<std::size_t> floorPicks_;
    RenderCollector floorCollector_;
    std::vector<std::pair<float, std::size_t>> moverOrder_; ///< distance, drawable
    ViewPacket view_;
    RenderStats stats_;
    Subscription hook_;
};

} // namespace engine
