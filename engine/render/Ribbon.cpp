/*
 * Builds a camera-facing strip from a list of points, two triangles per segment, written straight
 * into the collector's vertices. Segments that meet at a point compute the same sideways offset
 * there, so bends leave no gaps.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/RenderCollector.h"

namespace engine {

void EmitRibbon(RenderCollector& out, const std::vector<RibbonPoint>& pts, bool loop, const Material& material) {
    std::size_t n = pts.size();
    if (n < 2) return;
    // A loop adds a segment from the last point back to the first: 4 points give 4 segments and 24
    // vertices, against 3 and 18 when open.
    std::size_t segments = loop ? n : n - 1;
    glm::vec3 centre{0.0f};
    for (auto& p : pts)
        centre += p.position;
    Vertex3D* v = out.AddTriangles(material.Texture(), segments * 6, out.DepthOf(centre / float(n)));
    glm::vec4 tint = material.color.ToVec4();
    auto side = [&](std::size_t i) {
        std::size_t prev = (i == 0) ? (loop ? n - 1 : 0) : i - 1;
        std::size_t next = (i + 1 == n) ? (loop ? 0 : n - 1) : i + 1;
        glm::vec3 tangent = pts[next].position - pts[prev].position;
        glm::vec3 toCamera = out.cameraPosition - pts[i].position;
        glm::vec3 s = glm::cross(tangent, toCamera);
        float len = glm::length(s);
        // The cross product vanishes where the strip points at the camera or the neighbours
        // coincide, and dividing by its length would give NaN.
        s = len > 1e-8f ? s / len : out.cameraUp;
        return s * (pts[i].width * 0.5f);
    };
    auto uv = [&](float u, float v) { return glm::vec2(u, v) * material.textureScale + material.textureOffset; };
    for (std::size_t k = 0; k < segments; ++k) {
        std::size_t i = k, j = (k + 1) % n;
        glm::vec3 si = side(i), sj = side(j);
        // The closing segment carries u on by its own length; going back to the first point's u
        // would squeeze the whole texture run, reversed, into it.
        float uj = (loop && j == 0) ? pts[i].u + glm::length(pts[j].position - pts[i].position) : pts[j].u;
        Vertex3D a{pts[i].position - si, uv(pts[i].u, 0), pts[i].color * tint};
        Vertex3D b{pts[i].position + si, uv(pts[i].u, 1), pts[i].color * tint};
        Vertex3D c{pts[j].position + sj, uv(uj, 1), pts[j].color * tint};
        Vertex3D d{pts[j].position - sj, uv(uj, 0), pts[j].color * tint};
        *v++ = a;
        *v++ = b;
        *v++ = c;
        *v++ = a;
        *v++ = c;
        *v++ = d;
    }
}

Bounds RibbonBounds(const std::vector<RibbonPoint>& points) {
    Bounds b;
    float w = 0.0f;
    for (auto& p : points) {
        b.Encapsulate(p.position);
        w = std::max(w, p.width);
    }
    // The strip turns with the camera, so half the greatest width is added on every axis.
    if (!b.Empty()) {
        b.min -= glm::vec3(w * 0.5f);
        b.max += glm::vec3(w * 0.5f);
    }
    return b;
}

} // namespace engine
