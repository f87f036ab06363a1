/*
 * Builds meshes as flat-shaded triangles with positions, normals, colours and texture coordinates.
 * Round shapes become a profile that Lathe revolves, boxes a subdivided cube, planes a grid, and
 * outlines ear-clipped caps plus side walls. They emit through FlatBuilder, which settles winding
 * and normal from an outward hint, so corners may be passed in either order. FlatBuilder leaves
 * the bounds alone, hence the RecalculateBounds that ends a build. Append and Merge combine
 * finished meshes instead and grow the bounds vertex by vertex.
 */
#include "engine/render/MeshKit.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Emits flat triangles: each gets its own three vertices and its face normal.
struct FlatBuilder {
    // Held by reference: triangles go straight into the caller's mesh, which must outlive the
    // builder.
    Mesh& mesh;
    glm::vec4 color;

    // Flips the triangle so it faces along `outward`; drops slivers of no area.
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec3 outward) {
        // The cross product's length is twice the area, so the test below also prevents a division
        // by zero. Lathe relies on it: at a pole or cone tip two corners of a quad coincide, and
        // one of its two triangles vanishes here.
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-10f) return;
        n /= len;
        // Swapping b and c reverses the winding, so the normal can be negated instead of
        // recomputed; the texture coordinates must travel with their corners.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        // Taken before the pushes, so it is the index of this triangle's first vertex.
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({a, n, color, ua});
        mesh.vertices.push_back({b, n, color, ub});
        mesh.vertices.push_back({c, n, color, uc});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    // a, b, c, d in order around the quad.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
              glm::vec2 ud, glm::vec3 outward) {
        // Split along the a-c diagonal. A quad that is not planar gets two different normals, one
        // per half.
        Tri(a, b, c, ua, ub, uc, outward);
        Tri(a, c, d, ua, uc, ud, outward);
    }
    // Outward from the centre of a convex shape built around the origin.
    void ConvexTri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        // The centroid doubles as the outward direction, which holds only while the origin lies
        // behind the face. Concave shapes need Quad or Tri with an explicit direction.
        Tri(a, b, c, ua, ub, uc, (a + b + c) / 3.0f);
    }
    void ConvexQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                    glm::vec2 ud) {
        glm::vec3 centre = (a + b + c + d) * 0.25f;
        Quad(a, b, c, d, ua, ub, uc, ud, centre);
    }
};

// Revolves a profile of (radius, y) points, bottom to top, about the y axis; closes open ends.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, Color color) {
    Mesh mesh;
    FlatBuilder b{mesh, color.ToVec4()};
    segments = std::max(segments, 3);
    // The profile must not be empty. Its order matters too: the first point is treated as the
    // bottom end and the last as the top.
    float y0 = profile.front().y, y1 = profile.back().y;
    float span = std::max(y1 - y0, 1e-6f);
    // The modulo puts the last column exactly on the first, so the seam closes without a rounding
    // gap.
    auto point = [&](std::size_t k, int i) {
        float phi = glm::two_pi<float>() * float(i % segments) / float(segments);
        return glm::vec3(profile[k].x * std::cos(phi), profile[k].y, profile[k].x * std::sin(phi));
    };
    // No modulo here: u has to reach 1 at the seam instead of jumping back to 0 within the last
    // quad.
    auto uv = [&](std::size_t k, int i) { return glm::vec2(float(i) / float(segments), (profile[k].y - y0) / span); };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        for (int i = 0; i < segments; ++i)
            b.ConvexQuad(point(k, i), point(k, i + 1), point(k + 1, i + 1), point(k + 1, i), uv(k, i), uv(k, i + 1),
                         uv(k + 1, i + 1), uv(k + 1, i));
    // An end with zero radius is already closed by its collapsed ring, and skipping it avoids
    // dividing by that radius. Other ends get a fan around the centre. Its texture coordinates map
    // the disc into the unit square: with radius 2, x = -2 gives 0 and x = 2 gives 1.
    for (std::size_t k : {std::size_t(0), profile.size() - 1}) {
        if (profile[k].x <= 0.0f) continue;
        glm::vec3 centre(0.0f, profile[k].y, 0.0f);
        glm::vec3 outward(0.0f, k == 0 ? -1.0f : 1.0f, 0.0f);
        for (int i = 0; i < segments; ++i) {
            glm::vec3 p = point(k, i), q = point(k, i + 1);
            b.Tri(centre, p, q, {0.5f, 0.5f}, glm::vec2(p.x, p.z) * 0.5f / profile[k].x + 0.5f,
                  glm::vec2(q.x, q.z) * 0.5f / profile[k].x + 0.5f, outward);
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

// Shoelace sum: positive for counter-clockwise outlines with y up, negative for clockwise ones.
// The unit square's edges add 0 + 1 + 1 + 0, and half of that is 1.
float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b, zero
// when the three are collinear.
float Cross2(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

Mesh MeshKit::Box(glm::vec3 size, Color color) {
    // With radius 0 the segment count is ignored and one quad per face remains, 12 triangles in
    // total.
    return RoundedBox(size, 0.0f, 1, color);
}

Mesh MeshKit::RoundedBox(glm::vec3 size, float radius, int segments, Color color) {
    Mesh mesh;
    FlatBuilder b{mesh, color.ToVec4()};
    glm::vec3 half = size * 0.5f;
    // The size must not be negative, since clamp needs its limits in order. At the largest radius
    // the inner box goes flat on the shortest axis: size (1, 2, 1) with radius 0.5 leaves inner
    // (0, 0.5, 0).
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    glm::vec3 inner = half - radius;
    segments = radius > 0.0f ? std::max(segments, 1) : 0;

    // Each face axis runs over the rounded edge, the flat middle and the other rounded edge;
    // the two samples at 0 carry opposite signs so the flat part spans the inner box.
    struct Sample {
        // `dir` is the coordinate on a cube face that gives the rounding direction, `sign` the
        // side of the inner box the point hangs from, and `uv` the texture coordinate.
        float dir;
        float sign;
        float uv;
    };
    std::vector<Sample> samples;
    // The tangent turns equal angle steps into cube-face coordinates, so the steps are even along
    // the arc. Two segments give -1, -0.414, 0, 0, 0.414, 1. A face rounds 45 degrees towards its
    // edge and the neighbouring face does the other 45. The max avoids 0 / 0 for a sharp box.
    for (int k = segments; k >= 0; --k)
        samples.push_back({-std::tan(glm::quarter_pi<float>() * k / std::max(segments, 1)), -1.0f, 0.0f});
    for (int k = 0; k <= segments; ++k)
        samples.push_back({std::tan(glm::quarter_pi<float>() * k / std::max(segments, 1)), 1.0f, 0.0f});
    // Spaced by sample index, not by distance: six samples give 0, 0.2, 0.4 and so on, however
    // wide the flat middle is.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i].uv = float(i) / float(samples.size() - 1);

    for (int axis = 0; axis < 3; ++axis) {
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            // Starts at a corner of the inner box and moves `radius` along the normalized
            // direction. In the flat middle both `dir` values are 0, so the point lands at inner +
            // radius = half on this axis. At `dir` ±1 two neighbouring faces compute the same
            // direction and therefore meet.
            auto point = [&](const Sample& s, const Sample& t) {
                glm::vec3 d{0.0f}, sg{0.0f};
                d[axis] = side;
                sg[axis] = side;
                d[ua] = s.dir;
                sg[ua] = s.sign;
                d[va] = t.dir;
                sg[va] = t.sign;
                return sg * inner + radius * glm::normalize(d);
            };
            // Six samples make 25 quads per face. Where the inner box has no extent, the middle
            // strips have no area and Tri drops them.
            for (std::size_t i = 0; i + 1 < samples.size(); ++i)
                for (std::size_t j = 0; j + 1 < samples.size(); ++j) {
                    const Sample &s0 = samples[i], &s1 = samples[i + 1], &t0 = samples[j], &t1 = samples[j + 1];
                    b.ConvexQuad(point(s0, t0), point(s1, t0), point(s1, t1), point(s0, t1), {s0.uv, t0.uv},
                                 {s1.uv, t0.uv}, {s1.uv, t1.uv}, {s0.uv, t1.uv});
                }
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh MeshKit::Sphere(float radius, int segments, int rings, Color color) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int j = 0; j <= rings; ++j) {
        // Theta runs from pi down to 0 so that y rises from -radius to radius, the order Lathe
        // expects.
        float theta = glm::pi<float>() * (1.0f - float(j) / float(rings));
        // The poles are set to exactly 0 because sin(pi) in floats is not, and Lathe would then
        // add a tiny cap there.
        profile.push_back({j == 0 || j == rings ? 0.0f : radius * std::sin(theta), radius * std::cos(theta)});
    }
    return Lathe(profile, segments, color);
}

Mesh MeshKit::Capsule(float radius, float height, int segments, int rings, Color color) {
    rings = std::max(rings, 1);
    // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5; a height below twice
    // the radius gives 0, so the result is a full sphere taller than asked.
    float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int j = 0; j <= rings; ++j) {
        float theta = glm::pi<float>() - glm::half_pi<float>() * float(j) / float(rings);
        profile.push_back({j == 0 ? 0.0f : radius * std::sin(theta), radius * std::cos(theta) - straight});
    }
    // Both loops include the widest ring, at -straight and +straight, and Lathe joins that pair
    // into the wall. With no straight part the two coincide and the wall's triangles are dropped.
    for (int j = 0; j <= rings; ++j) {
        float theta = glm::half_pi<float>() * (1.0f - float(j) / float(rings));
        profile.push_back({j == rings ? 0.0f : radius * std::sin(theta), radius * std::cos(theta) + straight});
    }
    return Lathe(profile, segments, color);
}

Mesh MeshKit::Cylinder(float radiusBottom, float radiusTop, float height, int segments, Color color) {
    return Lathe({{radiusBottom, -height * 0.5f}, {radiusTop, height * 0.5f}}, segments, color);
}

Mesh MeshKit::Cone(float radius, float height, int segments, Color color) {
    // The zero top radius collapses the upper ring into the tip and makes Lathe skip that cap.
    return Cylinder(radius, 0.0f, height, segments, color);
}

Mesh MeshKit::Plane(glm::vec2 size, glm::ivec2 cells, const std::function<float(float, float)>& height, Color color) {
    Mesh mesh;
    FlatBuilder b{mesh, color.ToVec4()};
    cells = glm::max(cells, glm::ivec2(1));
    // Neighbouring quads evaluate a shared grid point separately, so `height` must return the same
    // value for the same x and z or cracks open. An empty function gives a flat plane.
    auto point = [&](int i, int j) {
        float x = (float(i) / float(cells.x) - 0.5f) * size.x;
        float z = (float(j) / float(cells.y) - 0.5f) * size.y;
        return glm::vec3(x, height ? height(x, z) : 0.0f, z);
    };
    auto uv = [&](int i, int j) { return glm::vec2(float(i) / float(cells.x), float(j) / float(cells.y)); };
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i)
            b.Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), uv(i, j), uv(i + 1, j),
                   uv(i + 1, j + 1), uv(i, j + 1), {0.0f, 1.0f, 0.0f});
    mesh.RecalculateBounds();
    return mesh;
}

Mesh MeshKit::Extrude(const std::vector<glm::vec2>& outline, float depth, Color color) {
    Mesh mesh;
    if (outline.size() < 3) return mesh;
    FlatBuilder b{mesh, color.ToVec4()};
    // Turns the wall normals below outwards for either winding of the outline.
    float ccw = SignedArea(outline) > 0.0f ? 1.0f : -1.0f;
    float z0 = -depth * 0.5f, z1 = depth * 0.5f;
    Bounds flat;
    for (auto& p : outline)
        flat.Encapsulate({p, 0.0f});
    // The floor keeps the cap coordinates finite when the outline has no width or no height.
    glm::vec2 lo = flat.min, span = glm::max(glm::vec2(flat.max - flat.min), glm::vec2(1e-6f));
    auto uv = [&](glm::vec2 p) { return (p - lo) / span; };
    std::vector<std::uint32_t> tris = Triangulate(outline);
    // Both caps reuse the same triangles; the opposite z hints make Tri reverse the winding for
    // one of them.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        glm::vec2 p = outline[tris[t]], q = outline[tris[t + 1]], r = outline[tris[t + 2]];
        b.Tri({p, z0}, {q, z0}, {r, z0}, uv(p), uv(q), uv(r), {0, 0, -1});
        b.Tri({p, z1}, {q, z1}, {r, z1}, uv(p), uv(q), uv(r), {0, 0, 1});
    }
    // Running length of the outline, used as u on the walls in world units: a square of side 2
    // runs from 0 to 8, while v stays between 0 and 1.
    float along = 0.0f;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        glm::vec2 e = q - p;
        // The edge turned clockwise: on a counter-clockwise outline the bottom edge (1, 0) gives
        // (0, -1), which points outside. A direction from the centre would fail on concave
        // outlines.
        glm::vec3 outward = glm::vec3(e.y, -e.x, 0.0f) * ccw;
        float next = along + glm::length(e);
        b.Quad({p, z0}, {q, z0}, {q, z1}, {p, z1}, {along, 0}, {next, 0}, {next, 1}, {along, 1}, outward);
        along = next;
    }
    mesh.RecalculateBounds();
    return mesh;
}

std::vector<std::uint32_t> MeshKit::Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<std::uint32_t> out;
    // The ring of corners not yet clipped. It holds indices into `polygon`, so reversing it below
    // makes the walk counter-clockwise while the output still refers to the caller's order.
    std::vector<std::uint32_t> left(polygon.size());
    for (std::uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    if (SignedArea(polygon) < 0.0f) std::reverse(left.begin(), left.end());
    // Expects a, b, c counter-clockwise. Corners are compared by position, so a repeated point
    // elsewhere in the ring does not block the ear.
    auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // On the edge counts as inside: an ear touching a reflex corner would cut off the notch.
        if (p == a || p == b || p == c) return false;
        return Cross2(a, b, p) >= 0.0f && Cross2(b, c, p) >= 0.0f && Cross2(c, a, p) >= 0.0f;
    };
    std::size_t guard = 0;
    // A pass clips one corner or ends the loop. The unit square clips 3, 0, 1 first and leaves 1,
    // 2, 3 for the final triangle.
    while (left.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (std::size_t i = 0, n = left.size(); i < n; ++i) {
            std::uint32_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Collinear corners are skipped here as well, as an ear there would have no area.
            if (Cross2(a, b, c) <= 0.0f) continue; // reflex corner
            bool ear = true;
            for (std::uint32_t k : left)
                if (k != ia && k != ib && k != ic && inside(polygon[k], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Erasing shifts the ring and outdates `n`, so the scan restarts from the beginning.
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what we have
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

void MeshKit::Append(Mesh& into, const Mesh& part, const glm::mat4& transform, Color tint) {
    // Offset for the part's indices, read before its vertices are added. `part` must not be `into`
    // itself, as the loop reads one while growing the other.
    auto base = static_cast<std::uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0). The transform must be invertible.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns faces inside out: swap the winding back.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    glm::vec4 t = tint.ToVec4();
    for (const MeshVertex& v : part.vertices) {
        MeshVertex w = v;
        w.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        w.normal = glm::normalize(normalMatrix * v.normal);
        w.color = v.color * t;
        into.vertices.push_back(w);
        // Extends the existing bounds, so they must already cover the vertices `into` had before.
        into.bounds.Encapsulate(w.position);
    }
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
}

Mesh MeshKit::Merge(const std::vector<Part>& parts) {
    Mesh mesh;
    for (const Part& p : parts)
        if (p.mesh) Append(mesh, *p.mesh, p.transform, p.tint);
    return mesh;
}

// Replaces the alpha too, unlike the tint in Append, which multiplies.
void MeshKit::Paint(Mesh& mesh, Color color) {
    for (auto& v : mesh.vertices)
        v.color = color.ToVec4();
}

} // namespace engine
