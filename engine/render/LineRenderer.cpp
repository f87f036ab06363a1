/*
 * Turns a list of positions into ribbon points, rebuilt on every call, that both the bounds and
 * the drawing go through.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0) return;
    // New slots are filled with p as well: setting index 4 on two points makes 2, 3 and 4 all p.
    if (std::size_t(index) >= positions.size()) positions.resize(std::size_t(index) + 1, p);
    positions[std::size_t(index)] = p;
}

const std::vector<RibbonPoint>& LineRenderer::Points() const {
    // Callers get a reference to this one buffer, so the next call overwrites what they hold.
    points_.clear();
    glm::mat4 m = useWorldSpace ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
    float total = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Measured before the transform, so the object's scale plays no part; a loop's closing
        // stretch isn't counted.
        if (i > 0) total += glm::length(positions[i] - positions[i - 1]);
        glm::vec3 p = glm::vec3(m * glm::vec4(positions[i], 1.0f));
        points_.push_back({p, 0.0f, {}, total});
    }
    // Needs a second pass because the total is only known now: 3 along a line of 12 gives t 0.25.
    // A line of no length keeps the start's width and colour.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        RibbonPoint& p = points_[i];
        float t = total > 0.0f ? p.u / total : 0.0f;
        p.width = startWidth + (endWidth - startWidth) * t;
        p.color = Color::Lerp(startColor, endColor, t).ToVec4();
        if (i < alphas.size()) p.color.a *= alphas[i];
        p.u = t;
    }
    return points_;
}

Bounds LineRenderer::WorldBounds() const {
    return RibbonBounds(Points());
}

void LineRenderer::Collect(RenderCollector& out) const {
    EmitRibbon(out, Points(), loop, material);
}

} // namespace engine
