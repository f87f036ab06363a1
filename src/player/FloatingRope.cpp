#include "src/player/FloatingRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "src/player/Swimmers.h"

#include <algorithm>
#include <cmath>

namespace {

/// Swimmers whose origin is farther than this beyond `reach` from the rope are not measured: no
/// swimmer of the map (the boat included) reaches that far from its origin.
constexpr float kLargestSwimmer = 6.0f;
/// A swimmer deep under the rope leaves it be; surfacing through this band it presses more.
constexpr float kSurfacingBand = 0.3f;
/// Points of a dip beyond the rest shape's, kept so a crossing never allocates.
constexpr std::size_t kSparePoints = 512;
/// The rope under the water shows through it this faintly at most.
constexpr float kDeepAlpha = 0.15f;

float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

glm::vec2 Flat(const glm::vec3& p) {
    return {p.x, p.z};
}

float DistanceToBox(const glm::vec2& p, const glm::vec2& lo, const glm::vec2& hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f)));
}

float DistanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

/// The part [t0, t1] of a + d·t, t in [0, 1], inside the box; false when it misses.
bool ClipToBox(const glm::vec2& a, const glm::vec2& d, const glm::vec2& lo, const glm::vec2& hi, float& t0, float& t1) {
    t0 = 0.0f;
    t1 = 1.0f;
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-6f) {
            if (a[k] < lo[k] || a[k] > hi[k]) return false;
            continue;
        }
        float ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

/// World box of the opaque meshes drawn under `g` (the catch ring and other see-through marks
/// are left out: they lie on the water without pressing it).
void AddDrawnBounds(const engine::GameObject& g, engine::Bounds& out) {
    if (!g.ActiveSelf()) return;
    for (const auto& c : g.Components()) {
        const auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get());
        if (!r || !r->Enabled() || !r->GetMesh() || r->material.IsTransparent()) continue;
        const engine::Bounds b = r->WorldBounds();
        if (b.Empty()) continue;
        out.Encapsulate(b.min);
        out.Encapsulate(b.max);
    }
    for (const auto& child : g.Children())
        AddDrawnBounds(*child, out);
}

} // namespace

void FloatingRope::Start() {
    line_.Reset(GetComponent<engine::LineRenderer>());
    engine::LineRenderer* line = line_.Get();
    if (!line) {
        engine::Log::Warning("FloatingRope on " + gameObject().Path() + " has no LineRenderer");
        return;
    }
    // Content values: a rope that cannot reach or sink keeps still rather than misbehave.
    reach = std::max(reach, 0.01f);
    maxSink = std::max(maxSink, 0.0f);
    clearance = std::max(clearance, 0.0f);
    rest_ = line->positions;
    line->positions.reserve(rest_.size() + kSparePoints);
    line->alphas.reserve(rest_.size() + kSparePoints);
    spans_.reserve(16);
    footprints_.reserve(8);
    toRope_ = line->useWorldSpace ? glm::mat4(1.0f) : transform().WorldToLocalMatrix();
    halfWidth_ = std::max(line->startWidth, line->endWidth) * 0.5f;
    restHeight_ = -1e30f;
    for (const glm::vec3& p : rest_)
        restHeight_ = std::max(restHeight_, p.y);

    std::vector<engine::GameObject*> riders;
    if (floats.empty()) {
        for (const auto& child : gameObject().Children())
            riders.push_back(child.get());
    } else {
        for (const auto& f : floats)
            if (engine::GameObject* g = f.Get()) riders.push_back(g);
    }
    for (engine::GameObject* g : riders) {
        engine::Bounds drawn;
        AddDrawnBounds(*g, drawn);
        if (drawn.Empty()) continue;
        const engine::Bounds b = drawn.Transformed(toRope_);
        const glm::vec2 half = Flat(b.Extents());
        floats_.push_back({g, g->transform().Position(), Flat(b.Center()), std::max(half.x, half.y), b.max.y});
    }
}

float FloatingRope::NeedUnder(const Footprint& f, float height) const {
    const float need = height + halfWidth_ - (f.bottom - clearance);
    if (need <= 0.0f) return 0.0f;
    const float ropeBottom = restHeight_ - halfWidth_;
    return std::min(need, maxSink) * Smooth01((f.top - (ropeBottom - kSurfacingBand)) / kSurfacingBand);
}

float FloatingRope::SinkAt(const glm::vec3& local) const {
    const glm::vec2 p = Flat(local);
    float sink = 0.0f;
    for (const Footprint& f : footprints_) {
        const float need = NeedUnder(f, local.y);
        if (need <= sink) continue;
        sink = std::max(sink, need * (1.0f - Smooth01(DistanceToBox(p, f.min, f.max) / reach)));
    }
    // The rope stays threaded through its floats as they go under.
    for (const Float& fl : floats_) {
        if (fl.sink <= sink) continue;
        const float d = std::max(0.0f, glm::length(p - fl.at) - fl.radius);
        sink = std::max(sink, fl.sink * (1.0f - Smooth01(d / reach)));
    }
    return sink;
}

void FloatingRope::GatherFootprints() {
    footprints_.clear();
    if (rest_.size() < 2) return;
    float highest = restHeight_;
    for (const Float& fl : floats_)
        highest = std::max(highest, fl.top);
    const std::size_t n = rest_.size();
    const std::size_t segments = line_->loop ? n : n - 1;
    Swimmers::Of(GetWorld()).ForEach([&](engine::GameObject& g) {
        const glm::vec2 at = Flat(glm::vec3(toRope_ * glm::vec4(g.transform().Position(), 1.0f)));
        float nearest = 1e30f;
        for (std::size_t i = 0; i < segments; ++i)
            nearest = std::min(nearest, DistanceToSegment(at, Flat(rest_[i]), Flat(rest_[(i + 1) % n])));
        if (nearest > reach + kLargestSwimmer) return;
        engine::Bounds drawn;
        AddDrawnBounds(g, drawn);
        if (drawn.Empty()) return;
        const engine::Bounds b = drawn.Transformed(toRope_);
        const Footprint f{Flat(b.min), Flat(b.max), b.min.y, b.max.y};
        if (NeedUnder(f, highest) > 0.0f) footprints_.push_back(f);
    });
}

float FloatingRope::Rebuild() {
    float deepest = 0.0f;
    for (Float& fl : floats_) {
        fl.sink = 0.0f;
        for (const Footprint& f : footprints_) {
            const float d = std::max(0.0f, DistanceToBox(fl.at, f.min, f.max) - fl.radius);
            fl.sink = std::max(fl.sink, NeedUnder(f, fl.top) * (1.0f - Smooth01(d / reach)));
        }
        deepest = std::max(deepest, fl.sink);
    }
    std::vector<glm::vec3>& out = line_->positions;
    std::vector<float>& alphas = line_->alphas;
    out.clear();
    alphas.clear();
    // Under the water the rope fades into it: it is drawn over the water, which cannot veil it.
    const auto put = [&](glm::vec3 p) {
        const float sink = SinkAt(p);
        deepest = std::max(deepest, sink);
        p.y -= sink;
        out.push_back(p);
        alphas.push_back(1.0f - (1.0f - kDeepAlpha) * Smooth01((sink - fadeFrom) / std::max(fadeDepth, 1e-3f)));
    };
    const std::size_t n = rest_.size();
    const std::size_t segments = line_->loop ? n : n - 1;
    const float spacing = std::max(step, 0.02f);
    for (std::size_t i = 0; i < n; ++i) {
        put(rest_[i]);
        if (i >= segments) continue;
        const glm::vec3 a = rest_[i], b = rest_[(i + 1) % n];
        const float length = glm::length(Flat(b) - Flat(a));
        if (length < 1e-4f) continue;
        // Where along this side anything bends it, as parts of its length.
        spans_.clear();
        const glm::vec2 from = Flat(a), along = Flat(b) - Flat(a);
        float t0 = 0.0f, t1 = 0.0f;
        const float height = std::max(a.y, b.y);
        for (const Footprint& f : footprints_)
            if (NeedUnder(f, height) > 0.0f && ClipToBox(from, along, f.min - reach, f.max + reach, t0, t1))
                spans_.push_back({t0, t1});
        for (const Float& fl : floats_) {
            if (fl.sink <= 0.0f) continue;
            const glm::vec2 r(fl.radius + reach);
            if (ClipToBox(from, along, fl.at - r, fl.at + r, t0, t1)) spans_.push_back({t0, t1});
        }
        std::sort(spans_.begin(), spans_.end(), [](const Span& x, const Span& y) { return x.from < y.from; });
        // Bend points sit at fixed steps from the side's start, so a moving dip does not shimmer.
        int placed = 0;
        for (const Span& s : spans_) {
            const int first = std::max(int(std::ceil(s.from * length / spacing)), placed + 1);
            const int last = int(std::floor(s.to * length / spacing));
            for (int k = first; k <= last; ++k) {
                const float d = float(k) * spacing;
                if (d >= length - 1e-3f) break;
                put(a + (b - a) * (d / length));
            }
            placed = std::max(placed, last);
        }
    }
    for (Float& fl : floats_)
        if (engine::GameObject* g = fl.object.Get())
            g->transform().SetPosition(fl.rest - glm::vec3(0.0f, fl.sink, 0.0f));
    pressed_ = true;
    return deepest;
}

void FloatingRope::Restore() {
    line_->positions.assign(rest_.begin(), rest_.end());
    line_->alphas.clear();
    for (Float& fl : floats_) {
        fl.sink = 0.0f;
        if (engine::GameObject* g = fl.object.Get()) g->transform().SetPosition(fl.rest);
    }
    pressed_ = false;
}

void FloatingRope::LateUpdate() {
    if (!line_) return;
    GatherFootprints();
    // Near but not pressing (beside the rope, or above it on a pier): the rest shape, exactly.
    if ((footprints_.empty() || Rebuild() <= 0.0f) && pressed_) Restore();
}
