#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

/// Procedural low-poly meshes. Every face gets its own vertices so lighting reads flat.
/// Shapes are centred on the origin (a plane lies in y = 0); sizes are full sizes.
class MeshKit {
public:
    static Mesh Box(glm::vec3 size, Color color = Color::White());
    /// A box whose edges are rounded with `radius`, `segments` steps per quarter circle.
    static Mesh RoundedBox(glm::vec3 size, float radius, int segments = 2, Color color = Color::White());
    static Mesh Sphere(float radius, int segments = 12, int rings = 8, Color color = Color::White());
    /// Total height `height` (caps included), along y.
    static Mesh Capsule(float radius, float height, int segments = 12, int rings = 4, Color color = Color::White());
    /// A tapered cylinder along y; a zero radius closes that end to a point.
    static Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments = 12,
                         Color color = Color::White());
    static Mesh Cone(float radius, float height, int segments = 12, Color color = Color::White());
    /// A grid of `cells.x` × `cells.y` quads over `size` in x/z, lifted by `height(x, z)`.
    static Mesh Plane(glm::vec2 size, glm::ivec2 cells = {1, 1}, const std::function<float(float, float)>& height = {},
                      Color color = Color::White());
    /// A polygon in x/y (any winding, may be concave) extruded `depth` along z with caps.
    static Mesh Extrude(const std::vector<glm::vec2>& outline, float depth, Color color = Color::White());

    /// Appends `part` moved by `transform`; a tint multiplies its vertex colours.
    static void Append(Mesh& into, const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                       Color tint = Color::White());
    struct Part {
        const Mesh* mesh;
        glm::mat4 transform{1.0f};
        Color tint = Color::White();
    };
    static Mesh Merge(const std::vector<Part>& parts);
    /// Sets every vertex colour.
    static void Paint(Mesh& mesh, Color color);

    /// Indices of a simple polygon's triangles (ear clipping), counter-clockwise output order.
    static std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& polygon);
};

} // namespace engine
