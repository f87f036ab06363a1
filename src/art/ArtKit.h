#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

/// Shaping helpers for the game's procedural art. Everything here is a pure function of its
/// arguments, so a model built from the same seed is the same on every run and machine.
class ArtKit {
public:
    /// Translation, Euler degrees (applied Z, X, Y like transforms) and scale as one matrix.
    static glm::mat4 Pose(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f),
                          glm::vec3 scale = glm::vec3(1.0f));
    /// Places a y-up part (centred on its origin) so its y axis runs from `a` to `b`.
    static glm::mat4 Along(glm::vec3 a, glm::vec3 b);
    /// Moves every vertex through `fn` and recomputes the flat face normals.
    static void Deform(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& fn);
    /// Colours each triangle by `fn(centroid, faceNormal)`, keeping faces single-coloured.
    static void PaintFaces(engine::Mesh& mesh, const std::function<engine::Color(glm::vec3, glm::vec3)>& fn);
    /// Adds one flat triangle turned to face along `outward`.
    static void Tri(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color, glm::vec3 outward);
    /// Adds a quad (a, b, c, d in order around it) as two flat triangles facing `outward`.
    static void Quad(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color,
                     glm::vec3 outward);
    /// Adds a flat leaf or fin with both sides: a spine from `base` along `along`, `width` wide at
    /// its widest, bending by `droop` (downwards per unit of length squared) over `steps` pieces.
    static void Leaf(engine::Mesh& mesh, glm::vec3 base, glm::vec3 along, glm::vec3 side, float length, float width,
                     float droop, int steps, engine::Color color, engine::Color tip);

    /// A stable hash in [0, 1) of a point and a seed.
    static float Hash(float x, float y, std::uint32_t seed = 0);
    /// Smooth value noise in [0, 1).
    static float Noise(float x, float y, std::uint32_t seed = 0);
    /// `c` scaled in brightness by `k` (alpha kept).
    static engine::Color Shade(engine::Color c, float k);
    static engine::Color Mix(engine::Color a, engine::Color b, float t);
    /// "#RRGGBB" as a colour (white when malformed; the art only uses literals).
    static engine::Color Hex(const char* hex);
    /// A tiny deterministic generator for shape choices.
    class Rng {
    public:
        explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
        /// [0, 1).
        float Next();
        float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

    private:
        std::uint32_t state_;
    };
};

} // namespace game
