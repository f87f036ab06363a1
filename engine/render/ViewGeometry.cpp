#include "engine/render/ViewGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

std::array<glm::vec3, 8> FrustumCorners(const glm::mat4& viewProjection) {
    glm::mat4 inv = glm::inverse(viewProjection);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[std::size_t(i)] = glm::vec3(c) / c.w;
    }
    return corners;
}

void ClipToSlab(const std::array<glm::vec3, 8>& corners, float lo, float hi, std::vector<glm::vec3>& out) {
    // A corner of frustum and slab is a frustum corner inside the slab or where a frustum edge
    // crosses one of the slab's planes.
    for (const glm::vec3& c : corners)
        if (c.y >= lo && c.y <= hi) out.push_back(c);
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (i & bit) continue;
            const glm::vec3& a = corners[std::size_t(i)];
            const glm::vec3& b = corners[std::size_t(i | bit)];
            for (float y : {lo, hi}) {
                if ((a.y - y) * (b.y - y) >= 0.0f || a.y == b.y) continue;
                out.push_back(glm::mix(a, b, (y - a.y) / (b.y - a.y)));
            }
        }
}

glm::mat4 ShadowLightView(const glm::vec3& lightDirection) {
    glm::vec3 d = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A rotation only: texel snapping then holds in world space whatever the box does.
    return glm::lookAt(glm::vec3(0.0f), d, up);
}

ShadowBox FitShadowBox(const std::vector<glm::vec3>& points, const glm::vec3& lightDirection, float texel, float behind,
                       int mapSize) {
    ShadowBox box;
    if (points.empty() || texel <= 0.0f) return box;
    const glm::mat4 lightView = ShadowLightView(lightDirection);
    glm::vec3 lo{1e30f}, hi{-1e30f};
    for (const glm::vec3& p : points) {
        glm::vec3 l = glm::vec3(lightView * glm::vec4(p, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Whole texels from a texel-aligned corner; sizes in steps of 32 texels so the box keeps its
    // size while the camera pans.
    glm::vec2 start = glm::floor(glm::vec2(lo) / texel);
    glm::ivec2 count = glm::ivec2(glm::ceil(glm::vec2(hi) / texel) - start);
    count = glm::clamp((count + 31) / 32 * 32, glm::ivec2(32), glm::ivec2(mapSize));
    glm::vec2 min = start * texel;
    glm::vec2 max = min + glm::vec2(count) * texel;
    // The light looks down -z: nearer the sun is larger z.
    glm::mat4 proj = glm::ortho(min.x, max.x, min.y, max.y, -hi.z - behind, -lo.z + texel);
    box.render = proj * lightView;
    box.texels = count;
    glm::vec2 share = glm::vec2(count) / float(mapSize);
    box.sample = glm::translate(glm::mat4(1.0f), glm::vec3(share - 1.0f, 0.0f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(share, 1.0f)) * box.render;
    return box;
}

float FarthestShift(const glm::mat4& a, const glm::mat4& b, const Bounds& box, const glm::mat3& measure) {
    // The shift is linear in the point, so over a box it is largest at a corner.
    const glm::mat4 d = a - b;
    float most = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                               i & 4 ? box.max.z : box.min.z, 1.0f};
        most = std::max(most, glm::length(measure * glm::vec3(d * corner)));
    }
    return most;
}

} // namespace engine
