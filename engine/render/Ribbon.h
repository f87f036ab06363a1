#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RenderCollector;

/// A camera-facing strip through points, shared by lines and trails.
struct RibbonPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float u; ///< texture coordinate along the strip
};

void EmitRibbon(RenderCollector& out, const std::vector<RibbonPoint>& points, bool loop, const Material& material);
Bounds RibbonBounds(const std::vector<RibbonPoint>& points);

} // namespace engine
