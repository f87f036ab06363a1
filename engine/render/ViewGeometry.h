#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

/// World-space corners of a view-projection's box: bit 0 = +x, bit 1 = +y, bit 2 = far.
std::array<glm::vec3, 8> FrustumCorners(const glm::mat4& viewProjection);

/// Appends the corners of the frustum's part with `lo <= y <= hi` (points already in the
/// slab's frame); appends nothing when the slab misses the frustum.
void ClipToSlab(const std::array<glm::vec3, 8>& corners, float lo, float hi, std::vector<glm::vec3>& out);

/// A sun's shadow box fitted around `points`, in whole texels of a square map.
struct ShadowBox {
    glm::mat4 render{1.0f}; ///< world to the clip space of the texels in use
    glm::mat4 sample{1.0f}; ///< world to clip space of the whole map (lookups)
    glm::ivec2 texels{0};   ///< the map's corner in use, from (0, 0)
};

/// The rotation from world space to a sun's view (looking down -z) that shadow boxes are fitted in.
glm::mat4 ShadowLightView(const glm::vec3& lightDirection);

/// `texel` is the world size of a map texel; the box reaches `behind` further toward the sun
/// so casters above the view still throw shadows into it. Texel-snapped so edges do not crawl.
ShadowBox FitShadowBox(const std::vector<glm::vec3>& points, const glm::vec3& lightDirection, float texel, float behind,
                       int mapSize);

/// How far the farthest point of a mesh's `box` lies between poses `a` and `b`, measured after
/// `measure` (world units by default; a map's texels for a light's matrix scaled to them).
float FarthestShift(const glm::mat4& a, const glm::mat4& b, const Bounds& box,
                    const glm::mat3& measure = glm::mat3(1.0f));

} // namespace engine
