#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

/// A mesh named in content: a kit shape with parameters, or a mesh registered by code.
///   {"shape": "box", "size": [1, 2, 1]}   {"shape": "sphere", "radius": 0.5, "segments": 10}
struct MeshShape {
    /// box, roundedBox, sphere, capsule, cylinder, cone, plane, or a name added to the MeshLibrary.
    std::string shape = "box";
    /// Full size of boxes; x/z of planes.
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    /// Cylinders taper to this top radius; below 0 means the same as `radius`.
    float radiusTop = -1.0f;
    float height = 1.0f;
    /// Edge rounding of roundedBox.
    float cornerRadius = 0.1f;
    int segments = 12;
    int rings = 8;
    /// Grid cells per side of planes.
    int cells = 1;
    Color color = Color::White();

    /// One string per distinct mesh, for caching.
    std::string Key() const;
};

} // namespace engine
