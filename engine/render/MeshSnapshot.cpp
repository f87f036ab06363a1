/*
 * Draws a mesh into an image in software. Render projects the vertices orthographically, fitted to
 * an enlarged sample grid, and Rasterize fills that grid with lit colours behind a depth test.
 * Outline then recolours background samples near the silhouette, and Resolve averages blocks of
 * samples into pixels. The stages share one Samples buffer and depend on their order: the outline
 * needs finished coverage, and drawing it before the averaging smooths its edges too.
 */
#include "engine/render/MeshSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

struct Projected {
    glm::vec2 p; // target pixels, y down
    float depth; // larger is farther
};

struct Basis {
    glm::vec3 right, up, forward;
};

Basis ViewBasis(glm::vec3 forward) {
    if (glm::dot(forward, forward) < 1e-12f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    // Looking straight up or down: any right will do.
    if (std::abs(glm::dot(forward, worldUp)) > 0.999f) worldUp = {0.0f, 0.0f, 1.0f};
    // Forward +z gives right +x and up +y. The cross product would be zero if worldUp were
    // parallel to forward, hence the switch above.
    glm::vec3 right = glm::normalize(glm::cross(worldUp, forward));
    glm::vec3 up = glm::cross(forward, right);
    return {right, up, forward};
}

std::uint8_t ToByte(float v) {
    // Clamping first keeps the cast in range, and rounding maps 0.5 to 128 rather than 127.
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Samples of the supersampled picture: nearest depth and colour (alpha 0 where empty).
struct Samples {
    int w = 0, h = 0;
    std::vector<float> depth;
    std::vector<glm::vec4> color;
    // Positions outside the grid count as uncovered, so Outline can test neighbours without its
    // own range checks and treats a mesh cut off by the border as having an edge there.
    bool Covered(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && color[std::size_t(y) * w + x].w > 0.0f;
    }
};

// Fits the projected vertices (not the box, which would leave round shapes small) into the
// samples, each vertex given its sample position and depth.
std::vector<Projected> Project(const Mesh& mesh, const Basis& view, int W, int H, float marginShare) {
    // Starts inverted so that the first vertex sets both limits. Vertices that no triangle uses
    // count towards the fit as well.
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (const auto& v : mesh.vertices) {
        glm::vec2 s{glm::dot(v.position, view.right), glm::dot(v.position, view.up)};
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    // Capped so that at least a tenth of each dimension is left for the mesh.
    const float margin = std::clamp(marginShare, 0.0f, 0.45f);
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));
    // One scale for both axes keeps proportions, and the tighter axis decides. With 256 samples
    // each way and margin 0.08, 215.04 are usable; an extent of 2 by 1 gives min(107.52, 215.04) =
    // 107.52.
    const float scale = std::min(W * (1.0f - 2.0f * margin) / extent.x, H * (1.0f - 2.0f * margin) / extent.y);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    std::vector<Projected> proj(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& p = mesh.vertices[i].position;
        glm::vec2 s{glm::dot(p, view.right), glm::dot(p, view.up)};
        // The middle of the extent goes to the middle of the grid; y is subtracted because rows
        // count downwards.
        proj[i].p = {W * 0.5f + (s.x - mid.x) * scale, H * 0.5f - (s.y - mid.y) * scale};
        proj[i].depth = glm::dot(p, view.forward);
    }
    return proj;
}

// Fills the triangles into the samples with a depth test, lit by one light and an ambient share.
void Rasterize(const Mesh& mesh, const std::vector<Projected>& proj, const Basis& view, const MeshSnapshot::Options& o,
               Samples& out) {
    const int W = out.w, H = out.h;
    glm::vec3 toLight = -o.lightDirection;
    // Without a usable light direction the light comes from the viewer.
    toLight = glm::dot(toLight, toLight) < 1e-12f ? -view.forward : glm::normalize(toLight);
    const float ambient = std::clamp(o.ambient, 0.0f, 1.0f);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (ia >= proj.size() || ib >= proj.size() || ic >= proj.size()) continue;
        const glm::vec2 a = proj[ia].p, b = proj[ib].p, c = proj[ic].p;
        // Twice the signed area in samples. Both signs are drawn, so there is no backface culling;
        // only triangles seen edge-on are skipped, which also protects the division below.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        if (x0 > x1 || y0 > y1) continue;

        const MeshVertex& va = mesh.vertices[ia];
        const MeshVertex& vb = mesh.vertices[ib];
        const MeshVertex& vc = mesh.vertices[ic];
        // Thin parts (fins) are single faces: light both sides alike.
        glm::vec3 faceNormal = glm::cross(vb.position - va.position, vc.position - va.position);
        const float inv = 1.0f / area;
        for (int y = y0; y <= y1; ++y) {
            // Coverage is tested at the centre of the sample, not at its corner.
            const float py = y + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f;
                // Barycentric weights: the area opposite a corner over the whole area. Dividing by
                // the signed area makes them positive inside for either winding. A weight of 0
                // passes, so a sample on a shared edge is not lost between two triangles.
                float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
                float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                const float z = w0 * proj[ia].depth + w1 * proj[ib].depth + w2 * proj[ic].depth;
                const std::size_t at = std::size_t(y) * W + x;
                // At equal depth the triangle drawn first stays.
                if (z >= out.depth[at]) continue;
                out.depth[at] = z;
                glm::vec3 n = w0 * va.normal + w1 * vb.normal + w2 * vc.normal;
                // Opposed vertex normals can cancel out, so the face normal and then the direction
                // to the viewer stand in before normalizing.
                if (glm::dot(n, n) < 1e-12f) n = faceNormal;
                if (glm::dot(n, n) < 1e-12f) n = -view.forward;
                n = glm::normalize(n);
                // Turns the normal towards the viewer, so the back of a single face is lit like a
                // front.
                if (glm::dot(n, view.forward) > 0.0f) n = -n;
                // Ranges from `ambient` to 1: ambient 0.45 and a cosine of 0.5 give 0.45 + 0.55 *
                // 0.5 = 0.725.
                const float light = ambient + (1.0f - ambient) * std::max(0.0f, glm::dot(n, toLight));
                glm::vec4 col = w0 * va.color + w1 * vb.color + w2 * vc.color;
                // Alpha 1 marks the sample as covered for the later stages; the mesh's own alpha
                // is dropped.
                out.color[at] = {glm::vec3(col) * light, 1.0f};
            }
        }
    }
}

// The outline: background samples within `reach` of a covered one, stamped from the edge
// samples of the silhouette (the nearest covered sample is always one of those).
void Outline(float reach, const glm::vec4& lineColor, Samples& s) {
    if (reach <= 0.0f) return;
    const int W = s.w, H = s.h;
    const int r = int(std::ceil(reach));
    const float reach2 = reach * reach;
    // Lines go into a copy while Covered keeps reading the original. Writing in place would make
    // line samples count as mesh and let the outline spread.
    std::vector<glm::vec4> lined = s.color;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!s.Covered(x, y)) continue;
            if (s.Covered(x - 1, y) && s.Covered(x + 1, y) && s.Covered(x, y - 1) && s.Covered(x, y + 1)) continue;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // A round stamp: with reach 3 the offset (2, 2) passes as 8 <= 9, while (3, 1)
                    // gives 10 and is left out.
                    if (float(dx * dx + dy * dy) > reach2 || nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    if (!s.Covered(nx, ny)) lined[std::size_t(ny) * W + nx] = lineColor;
                }
        }
    s.color = std::move(lined);
}

// Averages the samples of each pixel, weighting colour by coverage.
void Resolve(const Samples& s, int ss, Image& out) {
    const float perPixel = 1.0f / float(ss * ss);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            glm::vec3 sum{0.0f};
            float alpha = 0.0f;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const glm::vec4& c = s.color[std::size_t(y * ss + sy) * s.w + (x * ss + sx)];
                    sum += glm::vec3(c) * c.w;
                    alpha += c.w;
                }
            std::uint8_t* px = out.Pixel(x, y);
            // Skips the division by zero; such pixels keep the value the image was created with.
            if (alpha <= 0.0f) continue;
            // Dividing by coverage instead of the sample count keeps edge colours from darkening.
            // With 3 of 4 samples opaque, colour is the mean of those 3 and alpha is 0.75, stored
            // as 191.
            const glm::vec3 c = sum / alpha;
            px[0] = ToByte(c.r);
            px[1] = ToByte(c.g);
            px[2] = ToByte(c.b);
            px[3] = ToByte(alpha * perPixel);
        }
}

} // namespace

Image MeshSnapshot::Render(const Mesh& mesh, const Options& o) {
    const int outW = std::max(o.width, 0), outH = std::max(o.height, 0);
    Image out(outW, outH);
    if (outW == 0 || outH == 0 || mesh.vertices.empty() || mesh.indices.size() < 3) return out;

    const int ss = std::clamp(o.supersample, 1, 4);
    Samples samples;
    samples.w = outW * ss;
    samples.h = outH * ss;
    // Infinite depth lets the first triangle at a sample win, and zero alpha marks the sample as
    // empty.
    samples.depth.assign(std::size_t(samples.w) * samples.h, std::numeric_limits<float>::infinity());
    samples.color.assign(std::size_t(samples.w) * samples.h, glm::vec4(0.0f));
    const Basis view = ViewBasis(o.viewDirection);

    Rasterize(mesh, Project(mesh, view, samples.w, samples.h, o.margin), view, o, samples);
    // Converts the width from output pixels to samples: 1.5 at 2 samples per pixel reaches 3.
    Outline(std::max(0.0f, o.outline) * float(ss), o.outlineColor, samples);
    Resolve(samples, ss, out);
    return out;
}

} // namespace engine
