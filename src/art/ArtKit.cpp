/*
 * Supplies the shared maths for models built in code: placing parts, adding coloured triangles,
 * reshaping meshes and drawing repeatable pseudo-random values. Leaf builds on Quad and Quad on
 * Tri, which gives a triangle three vertices of its own so it can hold one flat normal and colour.
 * Deform and PaintFaces rewrite such vertices in place; Deform goes first when both are used,
 * because PaintFaces passes on the stored normals.
 */
#include "src/art/ArtKit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

glm::mat4 ArtKit::Pose(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::vec3 r = glm::radians(eulerDegrees);
    // The rightmost factor acts first, so a point is scaled, turned about z, x and y, and then
    // moved; reordering the factors changes poses that use several angles.
    glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                  glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q);
    return glm::scale(m, scale);
}

glm::mat4 ArtKit::Along(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = b - a;
    float len = glm::length(d);
    glm::vec3 y = len > 1e-8f ? d / len : glm::vec3(0, 1, 0);
    // The helper axis must not be nearly parallel to y, or the cross product below shrinks towards
    // zero and cannot be normalised.
    glm::vec3 x = std::abs(y.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    glm::vec3 z = glm::normalize(glm::cross(x, y));
    x = glm::cross(y, z);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    // A centred part belongs at the midpoint: (0, 0, 0) to (0, 2, 0) gives (0, 1, 0). The axes are
    // unit length, so the part must already be as long as the gap.
    m[3] = glm::vec4(a + d * 0.5f, 1);
    return m;
}

void ArtKit::Deform(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& fn) {
    for (auto& v : mesh.vertices)
        v.position = fn(v.position);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        auto& a = mesh.vertices[mesh.indices[t]];
        auto& b = mesh.vertices[mesh.indices[t + 1]];
        auto& c = mesh.vertices[mesh.indices[t + 2]];
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        // A vertex shared between triangles ends up with the last one's normal, so flat shading
        // needs unshared vertices.
        a.normal = b.normal = c.normal = n;
    }
    mesh.RecalculateBounds();
}

void ArtKit::PaintFaces(engine::Mesh& mesh, const std::function<engine::Color(glm::vec3, glm::vec3)>& fn) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        auto& a = mesh.vertices[mesh.indices[t]];
        auto& b = mesh.vertices[mesh.indices[t + 1]];
        auto& c = mesh.vertices[mesh.indices[t + 2]];
        glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        glm::vec4 col = fn(centroid, a.normal).ToVec4();
        a.color = b.color = c.color = col;
    }
}

void ArtKit::Tri(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-10f) return;
    n /= len;
    // Swapping two corners reverses the winding, which has to agree with the normal once that is
    // flipped.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    glm::vec4 col = color.ToVec4();
    mesh.vertices.push_back({a, n, col, {0, 0}});
    mesh.vertices.push_back({b, n, col, {1, 0}});
    mesh.vertices.push_back({c, n, col, {0, 1}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    mesh.bounds.Encapsulate(a);
    mesh.bounds.Encapsulate(b);
    mesh.bounds.Encapsulate(c);
}

void ArtKit::Quad(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color,
                  glm::vec3 outward) {
    Tri(mesh, a, b, c, color, outward);
    Tri(mesh, a, c, d, color, outward);
}

void ArtKit::Leaf(engine::Mesh& mesh, glm::vec3 base, glm::vec3 along, glm::vec3 side, float length, float width,
                  float droop, int steps, engine::Color color, engine::Color tip) {
    along = glm::normalize(along);
    // Removing the part of side that lies along the spine makes the two perpendicular; side must
    // not be parallel to along, or nothing is left to normalise.
    side = glm::normalize(side - along * glm::dot(side, along));
    glm::vec3 up = glm::normalize(glm::cross(side, along));
    if (up.y < 0.0f) up = -up;
    steps = std::max(steps, 1);
    auto spine = [&](float s) {
        float d = s * length;
        return base + along * d + glm::vec3(0, -droop * d * d, 0);
    };
    // The width is zero at both ends, and the 0.8 power moves the widest point towards the base,
    // to s = 0.5^1.25, about 0.42.
    auto halfWidth = [&](float s) { return width * 0.5f * std::sin(3.14159265f * std::pow(s, 0.8f)); };
    for (int i = 0; i < steps; ++i) {
        float s0 = float(i) / float(steps), s1 = float(i + 1) / float(steps);
        glm::vec3 p0 = spine(s0), p1 = spine(s1);
        // A slight fold along the spine keeps both halves readable in flat shading.
        glm::vec3 fold = up * (width * 0.08f);
        glm::vec3 l0 = p0 + side * halfWidth(s0) - fold, l1 = p1 + side * halfWidth(s1) - fold;
        glm::vec3 r0 = p0 - side * halfWidth(s0) - fold, r1 = p1 - side * halfWidth(s1) - fold;
        engine::Color c = Mix(color, tip, (s0 + s1) * 0.5f);
        engine::Color cl = Shade(c, 0.9f);
        Quad(mesh, p0, l0, l1, p1, c, up);
        // The same corners facing the other way form the underside, darkened to 0.9 * 0.8 = 0.72
        // of the colour.
        Quad(mesh, p0, l0, l1, p1, Shade(cl, 0.8f), -up);
        Quad(mesh, p0, p1, r1, r0, cl, up);
        Quad(mesh, p0, p1, r1, r0, Shade(cl, 0.7f), -up);
    }
}

float ArtKit::Hash(float x, float y, std::uint32_t seed) {
    // Points fall into cells 1/64 wide, so 0.50 and 0.51 both give 32. Going through a signed
    // integer lets negative coordinates wrap predictably.
    auto xi = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(x * 64.0f)));
    auto yi = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(y * 64.0f)));
    std::uint32_t h = xi * 374761393u + yi * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffffffu) / 16777216.0f;
}

float ArtKit::Noise(float x, float y, std::uint32_t seed) {
    float ix = std::floor(x), iy = std::floor(y);
    float fx = x - ix, fy = y - iy;
    // Dividing by 64 cancels the scaling in Hash, so neighbouring whole-number corners land in
    // neighbouring cells.
    auto corner = [&](float cx, float cy) { return Hash((ix + cx) / 64.0f, (iy + cy) / 64.0f, seed); };
    float ux = fx * fx * (3.0f - 2.0f * fx), uy = fy * fy * (3.0f - 2.0f * fy);
    float a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
    return std::clamp((a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy, 0.0f, 0.99999f);
}

engine::Color ArtKit::Shade(engine::Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

engine::Color ArtKit::Mix(engine::Color a, engine::Color b, float t) {
    return engine::Color::Lerp(a, b, t);
}

engine::Color ArtKit::Hex(const char* hex) {
    return engine::Color::FromHex(hex).value_or(engine::Color::White());
}

float ArtKit::Rng::Next() {
    // Xorshift would stay at zero for good once its state was zero; the constant added in the
    // constructor keeps seed 0 away from that.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xffffffu) / 16777216.0f;
}

} // namespace game
