/*
 * Records where an object has been as timestamped points, oldest at the front, and turns them into
 * a ribbon whose width and colour follow each point's age. LateUpdate advances the clock and the
 * points; Ribbon rebuilds one shared buffer from them for both bounds and drawing.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void TrailRenderer::OnEnable() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    now_ = Time::GameTime();
    while (!points_.empty() && now_ - points_.front().born > time)
        points_.pop_front();
    if (!emitting) return;
    glm::vec3 p = transform().Position();
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance)
        points_.push_back({p, now_});
    else
        points_.back().born = now_; // the head follows the object
}

const std::vector<RibbonPoint>& TrailRenderer::Ribbon() const {
    ribbon_.clear();
    // Oldest first; the head (newest) is the start of the trail.
    float span = std::max(time, 1e-4f);
    for (const Point& p : points_) {
        // With time 0.6 a point born 0.3 s ago has age 0.5, so widths 0.3 to 0 give 0.15.
        float age = std::clamp(float(now_ - p.born) / span, 0.0f, 1.0f);
        ribbon_.push_back({p.position, startWidth + (endWidth - startWidth) * age,
                           Color::Lerp(startColor, endColor, age).ToVec4(), age});
    }
    if (emitting && !points_.empty()) {
        glm::vec3 head = transform().Position();
        // Joins the ribbon to the object between recorded points, without doubling a point that is
        // already there.
        if (head != points_.back().position) ribbon_.push_back({head, startWidth, startColor.ToVec4(), 0.0f});
    }
    return ribbon_;
}

Bounds TrailRenderer::WorldBounds() const {
    return RibbonBounds(Ribbon());
}

void TrailRenderer::Collect(RenderCollector& out) const {
    EmitRibbon(out, Ribbon(), false, material);
}

} // namespace engine
