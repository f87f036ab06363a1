#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Fog.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ViewGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

template <class T> void Erase(std::vector<T*>& v, T* x) {
    auto it = std::find(v.rbegin(), v.rend(), x);
    if (it != v.rend()) v.erase(std::next(it).base());
}

bool DrawsLayer(const Camera& c, int layer) {
    return layer < 0 || layer > 31 || (c.cullingMask >> layer) & 1u;
}

constexpr int kShadowMapSize = 1024;

// The camera's projection cut off where shadows end.
glm::mat4 ShadowSliceProjection(const Camera& camera, float farDist) {
    if (camera.orthographic)
        return glm::ortho(-camera.orthographicSize * camera.Aspect(), camera.orthographicSize * camera.Aspect(),
                          -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane, farDist);
    return glm::perspective(glm::radians(camera.fieldOfView), camera.Aspect(), camera.nearClipPlane, farDist);
}

// Whether a box's shadow, cast along `light` without end, can fall inside `slice`. Only the
// planes the light runs out through can separate: along the others the shadow goes inside.
bool ShadowReaches(const Frustum& slice, const glm::vec3& light, const Bounds& b) {
    for (const auto& p : slice.planes) {
        if (glm::dot(glm::vec3(p), light) > 0.0f) continue;
        glm::vec3 far{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

} // namespace

Renderer& Renderer::Of(World& world) {
    if (auto* r = world.GetSystem<Renderer>()) return *r;
    return world.AddSystem<Renderer>(world);
}

Renderer* Renderer::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<Renderer>() : nullptr;
}

Renderer::Renderer(World& world) : world_(world), device_(std::make_unique<NullRenderDevice>()), hasDevice_(false) {
    RenderQueue::Of(world);
    hook_ = world.AddHook(Stage::Render, 0, [this] { Render(); });
}

Renderer::~Renderer() = default;

void Renderer::SetDevice(std::unique_ptr<RenderDevice> device) {
    hasDevice_ = device != nullptr;
    device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
    device_->SetAntiAliasing(antiAliasing_);
    seaFloorKey_ = 0; // the new device has baked no sea floor yet
}

void Renderer::SetAntiAliasing(bool on) {
    antiAliasing_ = on;
    device_->SetAntiAliasing(on);
}

void Renderer::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.5f, 1.0f);
}

void Renderer::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer::RemoveCamera(Camera* c) {
    Erase(cameras_, c);
}
void Renderer::AddDrawable(Drawable* d) {
    drawables_.push_back(d);
}
void Renderer::RemoveDrawable(Drawable* d) {
    Erase(drawables_, d);
}
void Renderer::AddLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void Renderer::RemoveLight(Light* l) {
    Erase(lights_, l);
}
void Renderer::AddFog(Fog* f) {
    if (std::find(fogs_.begin(), fogs_.end(), f) == fogs_.end()) fogs_.push_back(f);
}
void Renderer::RemoveFog(Fog* f) {
    Erase(fogs_, f);
}

bool Renderer::IsVisible(const Bounds& bounds, int layer) const {
    for (const Camera* c : cameras_)
        if (DrawsLayer(*c, layer) && Frustum(c->ViewProjectionMatrix()).Intersects(bounds)) return true;
    return false;
}

bool Renderer::Screenshot(const std::string& path) {
    Image img = Capture();
    if (img.width == 0) {
        Log::Warning("screenshot: nothing rendered (no window)");
        return false;
    }
    return SavePng(img, path);
}

void Renderer::Render() {
    stats_ = {};
    // Headless: nobody looks, and culling, batching and sorting would be most of a frame.
    if (!hasDevice_) return;
    ++frame_;
    glm::ivec2 screen = Screen::Size();
    sceneSize_ = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * renderScale_)), glm::ivec2(1));
    device_->BeginFrame(screen, sceneSize_);
    sortedCameras_ = cameras_;
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : sortedCameras_) {
        BuildView(*c, view_);
        Count(view_);
        device_->DrawView(view_);
    }
    auto entries = RenderQueue::Of(world_).Lists2D();
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.order < b.order; });
    lists2D_.clear();
    for (auto& e : entries) {
        if (!e.list) continue;
        lists2D_.push_back(e.list);
        stats_.drawCalls += int(e.list->commands.size());
        stats_.triangles += e.list->indices.size() / 3;
    }
    device_->Draw2D(lists2D_, screen);
    device_->EndFrame();
}

void Renderer::Count(const ViewPacket& v) {
    ++stats_.views;
    auto meshes = [this](const std::vector<MeshBatch>& batches) {
        for (const MeshBatch& b : batches) {
            ++stats_.drawCalls;
            stats_.triangles += b.mesh->TriangleCount() * b.instanceCount;
        }
    };
    meshes(v.opaque);
    meshes(v.transparent);
    meshes(v.shadowCasters);
    for (const WaterDraw& w : v.water) {
        if (w.cellRect.z <= 0 || w.cellRect.w <= 0) continue;
        ++stats_.drawCalls;
        stats_.triangles += std::size_t(w.cellRect.z) * std::size_t(w.cellRect.w) * 2;
    }
    stats_.drawCalls += int(v.triangleBatches.size());
    stats_.triangles += v.triangles.size() / 3;
    stats_.instances += int(v.instances.size());
}

void Renderer::BuildView(const Camera& camera, ViewPacket& out) {
    out.Clear();
    collector_.Reset();
    SetUpView(camera, out);
    CollectVisible(camera, out);
    MarkUnderwater();
    CollectSeaFloor(out);
    CollectFoamMovers(out);
    SetUpLighting(camera, out);
    CollectShadowCasters(camera, out);
    AddBillboards(collector_);
    BatchMeshes(out);
    BatchTriangles(out);
    PlaceWater(out);
}

void Renderer::SetUpView(const Camera& camera, ViewPacket& out) const {
    glm::ivec2 screen = sceneSize_;
    out.view = camera.ViewMatrix();
    out.projection = camera.ProjectionMatrix();
    out.cameraPosition = camera.transform().Position();
    out.nearPlane = camera.nearClipPlane;
    out.farPlane = camera.farClipPlane;
    out.orthographic = camera.orthographic;
    out.viewport = {int(camera.rect.x * screen.x), int(camera.rect.y * screen.y),
                    std::max(1, int(camera.rect.z * screen.x)), std::max(1, int(camera.rect.w * screen.y))};
    out.clearColor = camera.clearFlags == CameraClear::Color;
    out.clearDepth = camera.clearFlags != CameraClear::Nothing;
    out.background = camera.backgroundColor.ToVec4();
    out.time = float(Time::GameTime());
    out.fog = {};
    if (!fogs_.empty()) {
        const Fog* f = fogs_.front();
        out.fog = {true, glm::vec3(f->color.ToVec4()), f->start, std::max(f->end, f->start + 0.01f)};
    }
}

void Renderer::CollectVisible(const Camera& camera, ViewPacket& out) {
    const Transform& ct = camera.transform();
    collector_.cameraPosition = out.cameraPosition;
    collector_.cameraForward = ct.Forward();
    collector_.cameraRight = ct.Right();
    collector_.cameraUp = ct.Up();
    Frustum frustum(out.projection * out.view);
    bounds_.assign(drawables_.size(), Bounds{});
    receiversLow_ = 1e30f;
    receiversHigh_ = -1e30f;
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        const Drawable* d = drawables_[i];
        if (!d->IsActiveAndEnabled() || !DrawsLayer(camera, d->gameObject().Layer())) continue;
        Bounds b = d->WorldBounds();
        if (b.Empty()) continue;
        bounds_[i] = b;
        if (frustum.Intersects(b)) {
            d->Collect(collector_);
            ++stats_.visible;
            receiversLow_ = std::min(receiversLow_, b.min.y);
            receiversHigh_ = std::max(receiversHigh_, b.max.y);
        } else {
            ++stats_.culled;
        }
    }
}

void Renderer::SetUpLighting(const Camera& camera, ViewPacket& out) {
    out.sun = {};
    const Light* sun = Sun();
    if (!sun) return;
    out.sun.present = true;
    glm::vec3 d = sun->transform().Forward();
    out.sun.direction = glm::length(d) > 0 ? glm::normalize(d) : glm::vec3(0, -1, 0);
    out.sun.color = glm::vec3(sun->color.ToVec4()) * sun->intensity;
    out.sun.shadows = sun->shadows;
    out.sun.shadowStrength = sun->shadowStrength;
    out.sun.shadowSoftness = sun->shadowSoftness;
    out.sun.ambientSky = glm::vec3(sun->ambientSky.ToVec4());
    out.sun.ambientGround = glm::vec3(sun->ambientGround.ToVec4());
    if (sun->shadows) BuildShadowMatrix(camera, *sun, out);
}

void Renderer::BuildShadowMatrix(const Camera& camera, const Light& light, ViewPacket& out) {
    float farDist = std::min(light.shadowDistance, camera.farClipPlane);
    auto corners = FrustumCorners(ShadowSliceProjection(camera, farDist) * out.view);
    // The texel size of a map around the slice's sphere: steady whatever the camera does.
    glm::vec3 centre{0.0f};
    for (const glm::vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    float texel = 2.0f * std::ceil(radius) / float(kShadowMapSize);
    // Shadows only show on what is drawn: the box covers the slice between the lowest and
    // highest visible surface (whole metres, so it does not twitch) and no more.
    points_.clear();
    if (receiversLow_ <= receiversHigh_) {
        // A coin tossed up or a fish leaping would move the box for a few frames and every
        // shadow layer would be drawn again twice: the slab grows at once, shrinks after a while.
        const float low = std::floor(receiversLow_) - 1.0f, high = std::ceil(receiversHigh_) + 1.0f;
        SlabHold& h = slab_;
        if (h.camera != &camera) {
            h = {&camera, low, high, 0};
        } else if (low < h.low || high > h.high) {
            h = {&camera, std::min(low, h.low), std::max(high, h.high), 0};
        } else if (low == h.low && high == h.high) {
            h.shrunkFrames = 0;
        } else if (++h.shrunkFrames > kSlabHoldFrames) {
            h = {&camera, low, high, 0};
        }
        ClipToSlab(corners, h.low, h.high, points_);
    }
    if (points_.empty()) points_.assign(corners.begin(), corners.end());
    // Casters up to this far behind the shadowed slice (toward the sun) still cast.
    const float behind = 60.0f;
    shadowTexel_ = texel;
    // A camera that drifts a hair (settling after a move, following a bobbing diver) would shift
    // the box by a texel and draw every shadow layer again: a box with room to spare is kept
    // while what it must cover stays inside it. Its texels lie on the same grid either way.
    const glm::mat4 lightView = ShadowLightView(out.sun.direction);
    glm::vec3 lo{1e30f}, hi{-1e30f};
    for (const glm::vec3& p : points_) {
        const glm::vec3 l = glm::vec3(lightView * glm::vec4(p, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    const glm::vec3 margin{kBoxMarginTexels * texel, kBoxMarginTexels * texel, 2.0f};
    BoxHold& held = box_;
    const bool fits = held.camera == &camera && held.direction == out.sun.direction && held.texel == texel &&
                      glm::all(glm::greaterThanEqual(lo, held.lo)) && glm::all(glm::lessThanEqual(hi, held.hi)) &&
                      glm::all(glm::lessThan(held.hi - held.lo, hi - lo + 4.0f * margin));
    if (!fits) {
        held = {&camera, out.sun.direction, texel, lo - margin, hi + margin, {}};
        const glm::mat4 toWorld = glm::transpose(lightView);
        points_.clear();
        for (int i = 0; i < 8; ++i)
            points_.push_back(
                glm::vec3(toWorld * glm::vec4(i & 1 ? held.hi.x : held.lo.x, i & 2 ? held.hi.y : held.lo.y,
                                              i & 4 ? held.hi.z : held.lo.z, 1.0f)));
        held.box = FitShadowBox(points_, out.sun.direction, texel, behind, kShadowMapSize);
    }
    out.sun.lightViewProjection = held.box.render;
    out.sun.shadowLookup = held.box.sample;
    out.sun.shadowTexels = held.box.texels;
}

void Renderer::CollectShadowCasters(const Camera& camera, ViewPacket& out) {
    if (!out.sun.shadows) return;
    const Light& sun = *Sun();
    Frustum shadowFrustum(out.sun.lightViewProjection);
    // Casters must throw their shadow into the view within the shadow distance, and be more
    // than a couple of pixels across there: smaller ones blur away in the soft edge anyway.
    Frustum shadowSlice(ShadowSliceProjection(camera, std::min(sun.shadowDistance, camera.farClipPlane)) * out.view);
    float viewHeight = float(std::max(out.viewport.w, 1));
    float pixelAngle =
        camera.orthographic ? 0.0f : 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / viewHeight;
    float pixelSize = camera.orthographic ? 2.0f * camera.orthographicSize / viewHeight : 0.0f;
    const float minPixels = 2.0f;
    auto bigEnough = [&](const Bounds& b) {
        float size = 2.0f * glm::length(b.Extents());
        float distance = glm::length(b.Center() - out.cameraPosition);
        if (size < minPixels * (pixelSize + pixelAngle * distance)) return false;
        return size >= kMinUnderwaterTexels * shadowTexel_ || !Underwater(b);
    };
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        Drawable* d = drawables_[i];
        const Bounds& b = bounds_[i];
        if (b.Empty() || !d->CastsShadows()) continue;
        if (!shadowFrustum.Intersects(b) || !ShadowReaches(shadowSlice, out.sun.direction, b) || !bigEnough(b))
            continue;
        std::size_t first = collector_.shadow_.size();
        d->CollectShadow(collector_);
        // Casters sort by depth inside a batch: the drawable's place keeps each copy where it
        // was last frame, so a cached layer is not taken for changed because copies swapped.
        for (std::size_t k = first; k < collector_.shadow_.size(); ++k)
            collector_.shadow_[k].depth = float(i);
        MarkMotion(*d, first);
    }
}

void Renderer::MarkUnderwater() {
    if (collector_.water_.empty()) return;
    for (auto* items : {&collector_.opaque_, &collector_.transparent_})
        for (RenderCollector::MeshItem& item : *items) {
            const Bounds b = (*item.mesh)->bounds.Transformed(item.instance.model);
            item.shadowed = !Underwater(b);
            item.submerged = Submerged(b);
        }
}

void Renderer::CollectSeaFloor(ViewPacket& out) {
    out.seaFloorVersion = seaFloorVersion_;
    if (collector_.water_.empty()) return;
    const WaterDraw& w = collector_.water_.front();
    const glm::mat4 toLocal = glm::inverse(w.model);
    const float surface = w.model[3].y + w.waveHeight;
    std::uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            key = (key ^ bytes[i]) * 1099511628211ull;
    };
    mix(&w.model, sizeof w.model);
    mix(&w.size, sizeof w.size);
    mix(&w.waveHeight, sizeof w.waveHeight);
    mix(&w.depthRange, sizeof w.depthRange);
    floorPicks_.clear();
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        const Bounds& b = bounds_[i];
        if (b.Empty()) continue;
        Drawable& d = *drawables_[i];
        if (d.floorFrame_ != frame_) {
            if (b.min == d.floorBounds_.min && b.max == d.floorBounds_.max && d.floorFrame_ + 1 == frame_) {
                ++d.floorStillFrames_;
            } else {
                // Moving again once settled (buoys on a line rest a few frames and bob again):
                // from now on it waits longer, or the floor would be baked over and over.
                if (d.floorStillFrames_ >= kStillFrames) d.floorRestless_ = true;
                d.floorStillFrames_ = 0;
                d.floorBounds_ = b;
            }
            d.floorFrame_ = frame_;
        }
        // Things that move (boats, swimmers, fish) stay out: they would leave their shape behind.
        if (b.min.y >= surface || Submerged(b) || !InSeaFloor(d, b, w)) continue;
        const glm::vec3 local = glm::vec3(toLocal * glm::vec4(b.Center(), 1.0f));
        const float reach = glm::length(glm::vec2(b.Extents().x, b.Extents().z));
        if (std::abs(local.x) > w.size.x * 0.5f + reach || std::abs(local.z) > w.size.y * 0.5f + reach) continue;
        floorPicks_.push_back(i);
        const Drawable* self = &d;
        mix(&self, sizeof self);
        mix(&b, sizeof b);
    }
    if (key == seaFloorKey_) return;
    seaFloorKey_ = key;
    out.seaFloorVersion = ++seaFloorVersion_;
    floorCollector_.Reset();
    floorCollector_.cameraPosition = collector_.cameraPosition;
    floorCollector_.cameraForward = collector_.cameraForward;
    floorCollector_.cameraRight = collector_.cameraRight;
    floorCollector_.cameraUp = collector_.cameraUp;
    for (std::size_t i : floorPicks_)
        drawables_[i]->Collect(floorCollector_);
    Batch(floorCollector_.opaque_, out.seaFloor, out);
}

bool Renderer::InSeaFloor(const Drawable& d, const Bounds& b, const WaterDraw& w) {
    // Only floats bob on and off; a moved rock under the water is followed at once.
    const bool floats = d.floorRestless_ && b.max.y > w.model[3].y - std::abs(w.waveHeight);
    return d.floorStillFrames_ >= (floats ? kRestlessStillFrames : kStillFrames);
}

void Renderer::CollectFoamMovers(ViewPacket& out) {
    if (collector_.water_.empty()) return;
    const WaterDraw& w = collector_.water_.front();
    const glm::mat4 toLocal = glm::inverse(w.model);
    const float level = w.model[3].y, reach = std::abs(w.waveHeight) + 0.05f;
    const float ring = std::max(w.foamWidth, 0.0f) * 1.5f;
    if (ring <= 0.0f) return;
    // Dipping into the mean level: a walker on a beach the waves lap at has no ring.
    auto crosses = [&](const Bounds& b) { return b.min.y < level && b.max.y > level - reach; };
    Frustum frustum(out.projection * out.view);
    moverOrder_.clear();
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        const Bounds& b = bounds_[i];
        if (b.Empty() || !crosses(b)) continue;
        const Drawable& d = *drawables_[i];
        // Still things are in the sea floor bake, swimmers never are; a fish at the surface
        // makes no ring.
        if (InSeaFloor(d, b, w) && !Submerged(b)) continue;
        const float size = glm::length(b.max - b.min);
        if (size < kMinFoamMover || size > kMaxFoamMover) continue;
        const glm::vec3 local = glm::vec3(toLocal * glm::vec4(b.Center(), 1.0f));
        const glm::vec2 e{b.Extents().x, b.Extents().z};
        if (std::abs(local.x) > w.size.x * 0.5f + e.x + ring || std::abs(local.z) > w.size.y * 0.5f + e.y + ring)
            continue;
        Bounds grown = b;
        grown.min -= glm::vec3(ring, 0.0f, ring);
        grown.max += glm::vec3(ring, 0.0f, ring);
        if (!frustum.Intersects(grown)) continue;
        moverOrder_.push_back({glm::length(b.Center() - out.cameraPosition), i});
    }
    std::sort(moverOrder_.begin(), moverOrder_.end());
    // Each mesh crossing the surface is a capsule along the longer side of its box's footprint.
    for (const auto& [distance, i] : moverOrder_) {
        floorCollector_.Reset();
        drawables_[i]->Collect(floorCollector_);
        for (const auto* items : {&floorCollector_.opaque_, &floorCollector_.transparent_})
            for (const RenderCollector::MeshItem& item : *items) {
                if (int(out.foamMovers.size()) >= kMaxFoamMovers) return;
                const Bounds& box = (*item.mesh)->bounds;
                const glm::mat4& m = item.instance.model;
                if (box.Empty() || !crosses(box.Transformed(m))) continue;
                const glm::vec3 centre = glm::vec3(m * glm::vec4(box.Center(), 1.0f));
                glm::vec2 axes[3];
                int major = 0;
                for (int k = 0; k < 3; ++k) {
                    axes[k] = glm::vec2(m[k].x, m[k].z) * box.Extents()[k];
                    if (glm::length(axes[k]) > glm::length(axes[major])) major = k;
                }
                const float longest = glm::length(axes[major]);
                const glm::vec2 along = longest > 1e-6f ? axes[major] / longest : glm::vec2(1.0f, 0.0f);
                const glm::vec2 across{-along.y, along.x};
                float length = 0.0f, width = 0.0f;
                for (const glm::vec2& a : axes) {
                    length += std::abs(glm::dot(a, along));
                    width += std::abs(glm::dot(a, across));
                }
                const glm::vec2 mid{centre.x, centre.z};
                const glm::vec2 half = along * std::max(length - width, 0.0f);
                out.foamMovers.push_back({mid - half, mid + half, std::min(width, length)});
            }
    }
}

bool Renderer::Submerged(const Bounds& b) const {
    // A fish breaking the surface still swims (its middle is under the mean level, little of it
    // above); the shore, a rock or a post standing out of the sea does not, nor the ground under
    // the shallows, whose glow through the water is the shallow colour.
    const glm::vec3 size = b.max - b.min;
    if (std::max({size.x, size.y, size.z}) > kSubmergedSize) return false;
    for (const WaterDraw& w : collector_.water_) {
        glm::vec3 local = glm::vec3(glm::inverse(w.model) * glm::vec4(b.Center(), 1.0f));
        const float surface = w.model[3].y;
        if (std::abs(local.x) <= w.size.x * 0.5f && std::abs(local.z) <= w.size.y * 0.5f && local.y < 0.0f &&
            b.max.y < surface + kSubmergedReach)
            return true;
    }
    return false;
}

bool Renderer::Underwater(const Bounds& b) const {
    for (const WaterDraw& w : collector_.water_) {
        glm::vec3 local = glm::vec3(glm::inverse(w.model) * glm::vec4(b.Center(), 1.0f));
        if (std::abs(local.x) <= w.size.x * 0.5f && std::abs(local.z) <= w.size.y * 0.5f &&
            b.max.y < w.model[3].y - w.waveHeight)
            return true;
    }
    return false;
}

void Renderer::MarkMotion(Drawable& d, std::size_t firstItem) {
    if (firstItem >= collector_.shadow_.size()) return;
    // The first caster's matrix stands for the drawable; once a frame, whatever the cameras.
    const RenderCollector::MeshItem& first = collector_.shadow_[firstItem];
    const glm::mat4& model = first.instance.model;
    if (d.shadowFrame_ != frame_) {
        const bool wasStill = d.stillFrames_ >= kStillFrames;
        if (model == d.shadowModel_ && d.shadowFrame_ + 1 == frame_) {
            ++d.stillFrames_;
        } else {
            d.stillFrames_ = 0;
            d.shadowModel_ = model;
        }
        // Swaying: its box has stayed within a few texels of one pose for a while.
        if ((wasStill && d.stillFrames_ == 0) ||
            FarthestShift(model, d.swayAnchor_, (*first.mesh)->bounds) > kSwayTexels * shadowTexel_) {
            d.swayAnchor_ = model;
            d.swayFrames_ = 0;
        } else {
            ++d.swayFrames_;
        }
        d.shadowFrame_ = frame_;
    }
    const bool moving = d.stillFrames_ < kStillFrames;
    const bool swaying = moving && d.swayFrames_ >= kSwayFrames;
    for (std::size_t i = firstItem; i < collector_.shadow_.size(); ++i) {
        collector_.shadow_[i].moving = moving;
        collector_.shadow_[i].swaying = swaying;
    }
}

void Renderer::BatchMeshes(ViewPacket& out) {
    Batch(collector_.opaque_, out.opaque, out);
    // Batches whose nearest copy ends nearest go first, so the depth test spares shading what
    // they hide: the things standing on the ground before the ground (which reaches far away),
    // a floor under a raised one after it. Opaque copies are the first instances, so a batch's
    // first instance indexes its item.
    const auto& items = collector_.opaque_;
    batchOrder_.clear();
    for (std::size_t i = 0; i < out.opaque.size(); ++i) {
        const MeshBatch& b = out.opaque[i];
        const glm::mat4& m = items[b.firstInstance].instance.model;
        const float scale =
            std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        const glm::vec3 centre = glm::vec3(m * glm::vec4(b.mesh->bounds.Center(), 1.0f));
        const float far = collector_.DepthOf(centre) + glm::length(b.mesh->bounds.Extents()) * scale;
        batchOrder_.push_back({far, i});
    }
    std::sort(batchOrder_.begin(), batchOrder_.end());
    sortedBatches_.clear();
    for (const auto& [far, i] : batchOrder_)
        sortedBatches_.push_back(out.opaque[i]);
    out.opaque.swap(sortedBatches_);
    // Things swimming in the sea go last: the device draws them over the water.
    std::stable_partition(out.opaque.begin(), out.opaque.end(), [](const MeshBatch& b) { return !b.submerged; });
    // Transparent copies keep their back-to-front order; only neighbours of one kind merge.
    auto& tr = collector_.transparent_;
    std::sort(tr.begin(), tr.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    for (auto& item : tr) {
        const Mesh* mesh = item.mesh->get();
        if (out.transparent.empty() || out.transparent.back().mesh != mesh ||
            out.transparent.back().texture != item.texture || out.transparent.back().unlit != item.unlit ||
            out.transparent.back().shadowed != item.shadowed)
            out.transparent.push_back({mesh, *item.mesh, item.texture, item.unlit, std::uint32_t(out.instances.size()),
                                       0, false, item.shadowed});
        out.instances.push_back(item.instance);
        ++out.transparent.back().instanceCount;
    }
    Batch(collector_.shadow_, out.shadowCasters, out);
}

void Renderer::BatchTriangles(ViewPacket& out) {
    auto& tris = collector_.triangles_;
    std::sort(tris.begin(), tris.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    for (auto& t : tris) {
        if (out.triangleBatches.empty() || out.triangleBatches.back().texture != t.texture)
            out.triangleBatches.push_back({t.texture, std::uint32_t(out.triangles.size()), 0});
        out.triangles.insert(out.triangles.end(), collector_.vertices_.begin() + t.first,
                             collector_.vertices_.begin() + t.first + t.count);
        out.triangleBatches.back().vertexCount += t.count;
    }
}

void Renderer::PlaceWater(ViewPacket& out) {
    out.water = collector_.water_;
    std::sort(out.water.begin(), out.water.end(), [](auto& a, auto& b) { return a.sortDepth > b.sortDepth; });
    glm::mat4 viewProjection = out.projection * out.view;
    auto corners = FrustumCorners(viewProjection);
    for (WaterDraw& w : out.water) {
        // Only the cells and pixels the view can hold: the sea is mostly out of sight.
        glm::mat4 toLocal = glm::inverse(w.model);
        std::array<glm::vec3, 8> local;
        for (std::size_t i = 0; i < 8; ++i)
            local[i] = glm::vec3(toLocal * glm::vec4(corners[i], 1.0f));
        float h = std::abs(w.waveHeight) + 1e-3f;
        points_.clear();
        ClipToSlab(local, -h, h, points_);
        glm::vec2 lo{1e30f}, hi{-1e30f};
        glm::vec2 pixLo{1e30f}, pixHi{-1e30f};
        for (const glm::vec3& p : points_) {
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
            glm::vec4 c = viewProjection * (w.model * glm::vec4(p, 1.0f));
            glm::vec2 ndc = glm::vec2(c) / std::max(c.w, 1e-6f);
            glm::vec2 pix = glm::vec2(out.viewport.x, out.viewport.y) +
                            (ndc * 0.5f + 0.5f) * glm::vec2(out.viewport.z, out.viewport.w);
            pixLo = glm::min(pixLo, pix);
            pixHi = glm::max(pixHi, pix);
        }
        glm::vec2 cellSize = w.size / float(w.cells);
        glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor((lo + w.size * 0.5f) / cellSize)), 0, w.cells);
        glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil((hi + w.size * 0.5f) / cellSize)), 0, w.cells);
        if (points_.empty()) first = last = glm::ivec2(0);
        w.cellRect = {first, last - first};
        glm::ivec2 vpLo{out.viewport.x, out.viewport.y}, vpHi = vpLo + glm::ivec2(out.viewport.z, out.viewport.w);
        glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(pixLo)) - 1, vpLo, vpHi);
        glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(pixHi)) + 1, vpLo, vpHi);
        if (points_.empty()) b = a;
        w.screenRect = {a, b - a};
    }
}

void Renderer::Batch(std::vector<RenderCollector::MeshItem>& items, std::vector<MeshBatch>& batches,
                     ViewPacket& out) const {
    // Same mesh and texture draw as one instanced call; near copies first inside it.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        const Mesh* ma = a.mesh->get();
        const Mesh* mb = b.mesh->get();
        if (ma != mb) return ma < mb;
        if (a.texture.id != b.texture.id) return a.texture.id < b.texture.id;
        if (a.unlit != b.unlit) return a.unlit < b.unlit;
        if (a.moving != b.moving) return a.moving < b.moving;
        if (a.shadowed != b.shadowed) return a.shadowed < b.shadowed;
        if (a.submerged != b.submerged) return a.submerged < b.submerged;
        if (a.swaying != b.swaying) return a.swaying < b.swaying;
        return a.depth < b.depth;
    });
    for (auto& item : items) {
        const Mesh* mesh = item.mesh->get();
        if (batches.empty() || batches.back().mesh != mesh || batches.back().texture != item.texture ||
            batches.back().unlit != item.unlit || batches.back().moving != item.moving ||
            batches.back().shadowed != item.shadowed || batches.back().submerged != item.submerged ||
            batches.back().swaying != item.swaying)
            batches.push_back({mesh, *item.mesh, item.texture, item.unlit, std::uint32_t(out.instances.size()), 0,
                               item.moving, item.shadowed, item.submerged, item.swaying});
        out.instances.push_back(item.instance);
        ++batches.back().instanceCount;
    }
}

void Renderer::AddBillboards(RenderCollector& out) const {
    auto* queue = world_.GetSystem<RenderQueue>();
    if (!queue) return;
    for (const Billboard& b : queue->Billboards()) {
        float a = glm::radians(b.rotation), c = std::cos(a), s = std::sin(a);
        glm::vec3 right = (out.cameraRight * c + out.cameraUp * s) * (b.size.x * 0.5f);
        glm::vec3 up = (out.cameraUp * c - out.cameraRight * s) * (b.size.y * 0.5f);
        Vertex3D bl{b.position - right - up, {0, 1}, b.color}, br{b.position + right - up, {1, 1}, b.color};
        Vertex3D tr{b.position + right + up, {1, 0}, b.color}, tl{b.position - right + up, {0, 0}, b.color};
        Vertex3D* v = out.AddTriangles(b.texture, 6, out.DepthOf(b.position));
        v[0] = bl;
        v[1] = br;
        v[2] = tr;
        v[3] = bl;
        v[4] = tr;
        v[5] = tl;
    }
}

} // namespace engine
