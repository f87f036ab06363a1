#pragma once

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace game {

/// The game's procedural art: builds the named meshes content uses as {"shape": "<name>"}.
/// Everything is deterministic, so a mesh is the same on every run and machine.
class ArtKit {
public:
    /// Adds every art mesh to the MeshLibrary once; later calls do nothing.
    static void RegisterMeshes();
    /// Names of every mesh RegisterMeshes adds, in registration order.
    static const std::vector<std::string>& MeshNames();

    // Shaping helpers shared by the themed mesh files.

    /// Translation, Euler degrees (ZXY like transforms) and scale as one matrix.
    static glm::mat4 Pose(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
    /// Moves every vertex through `fn` and recomputes the flat face normals.
    static void Deform(engine::Mesh& mesh, const std::function<glm::vec3(glm::vec3)>& fn);
    /// Colours each triangle by `fn(centroid, faceNormal)`, keeping faces single-coloured.
    static void PaintFaces(engine::Mesh& mesh, const std::function<engine::Color(glm::vec3, glm::vec3)>& fn);
    /// A cheap stable hash noise in [0, 1) for colour jitter and shape variation.
    static float Hash(float x, float y, int seed = 0);
    /// Smooth value noise in [0, 1).
    static float Noise(float x, float y, int seed = 0);
    /// `c` scaled in brightness by `k` (alpha kept).
    static engine::Color Shade(engine::Color c, float k);
    /// Sand below `grassLine`, grass above, darker wet sand near `waterLine`; faces jittered a little.
    static engine::Color GroundColor(glm::vec3 centroid, glm::vec3 normal, float waterLine, float grassLine);

private:
    using Adder = std::function<void(const std::string&, engine::Mesh)>;
    static void AddIsland(const Adder& add);
    static void AddBuilding(const Adder& add);
    static void AddFish(const Adder& add);
    static void AddCharacters(const Adder& add);
};

} // namespace game
