#pragma once

#include "engine/core/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Ribbon.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// A camera-facing polyline, unlit and blended, coloured and widened from start to end.
class LineRenderer : public Drawable {
public:
    std::vector<glm::vec3> positions;
    /// Points are world positions; otherwise local to the object.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Opacity of each point on top of the colours (code only; points past its end are opaque).
    std::vector<float> alphas;

    void SetPosition(int index, const glm::vec3& p);
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

    Bounds WorldBounds() const override;
    void Collect(RenderCollector& out) const override;

private:
    const std::vector<RibbonPoint>& Points() const;
    mutable std::vector<RibbonPoint> points_;
};

} // namespace engine
