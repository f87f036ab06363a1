#pragma once

#include "engine/core/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Ribbon.h"

#include <deque>

namespace engine {

/// A fading ribbon behind a moving object: points are dropped as it moves and die after `time`.
class TrailRenderer : public Drawable {
public:
    /// Seconds a point lives.
    float time = 0.6f;
    /// A new point is added once the object moved this far from the last one.
    float minVertexDistance = 0.1f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// While false no points are added; the existing ones still fade.
    bool emitting = true;

    /// Forgets every point (e.g. after a teleport).
    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }

    void OnEnable() override;
    void LateUpdate() override;
    Bounds WorldBounds() const override;
    void Collect(RenderCollector& out) const override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    const std::vector<RibbonPoint>& Ribbon() const;
    std::deque<Point> points_;
    mutable std::vector<RibbonPoint> ribbon_;
    double now_ = 0.0;
};

} // namespace engine
