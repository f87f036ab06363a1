/*
 * Hands a water plane to the collector as one draw, with cell count and divisor-like lengths kept
 * in range, and gives bounds that leave room for the waves.
 */
#include "engine/render/WaterSurface.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderCollector.h"

#include <algorithm>

namespace engine {

Bounds WaterSurface::WorldBounds() const {
    // Half extents: a size of 50 × 50 spans -25 to 25 in x and z.
    glm::vec3 h{size.x * 0.5f, waveHeight, size.y * 0.5f};
    Bounds local{-h, h};
    return local.Transformed(transform().LocalToWorldMatrix());
}

void WaterSurface::Collect(RenderCollector& out) const {
    WaterDraw w;
    w.model = transform().LocalToWorldMatrix();
    w.size = size;
    w.cells = std::clamp(cells, 1, 256);
    w.shallowColor = shallowColor.ToVec4();
    w.deepColor = deepColor.ToVec4();
    w.depthRange = std::max(depthRange, 0.01f);
    w.waveHeight = waveHeight;
    w.waveLength = std::max(waveLength, 0.01f);
    w.waveSpeed = waveSpeed;
    w.foamWidth = foamWidth;
    // Column 3 is the object's position, so the whole surface sorts by its centre.
    w.sortDepth = out.DepthOf(glm::vec3(w.model[3]));
    out.AddWater(w);
}

} // namespace engine
