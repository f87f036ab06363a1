#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class NavMeshWorld;

/// Coloured triangles and line segments in world space, ready for a debug renderer.
struct NavDebugGeometry {
    std::vector<glm::vec3> triangles;  ///< three per triangle
    std::vector<Color> triangleColors; ///< one per triangle
    std::vector<glm::vec3> lines;      ///< two per segment
    std::vector<Color> lineColors;     ///< one per segment

    void Clear() {
        triangles.clear();
        triangleColors.clear();
        lines.clear();
        lineColors.clear();
    }
};

/// Turns the navigation state into debug geometry; the debug panel decides when to draw it.
class NavDebugDraw {
public:
    enum Flags : unsigned {
        Mesh = 1,      ///< polygons coloured by area
        Paths = 2,     ///< each agent's next corners and destination
        Agents = 4,    ///< a ring per agent and its velocity
        Obstacles = 8, ///< carved boxes
        All = 15,
    };

    static void Collect(const NavMeshWorld& nav, NavDebugGeometry& out, unsigned flags = All);
    static Color AreaColor(int area);
};

} // namespace engine
