#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Area ids of the navigation mesh. An area mask has bit `1 << id` set for each area it allows.
namespace NavArea {
constexpr int Walkable = 0;
constexpr int Sea = 1;
/// Geometry that blocks but is never walked on (walls, furniture).
constexpr std::uint8_t NotWalkable = 0xff;
constexpr int WalkableMask = 1 << Walkable;
constexpr int SeaMask = 1 << Sea;
constexpr int AllAreas = -1;
} // namespace NavArea

/// Result of a position sample or a ray cast on the mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    /// Edge normal of a ray cast hit (horizontal); zero otherwise.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    /// Area bit of the polygon found.
    int mask = 0;
    bool hit = false;
};

enum class NavPathStatus {
    Complete, ///< reaches the destination
    Partial,  ///< ends at the point closest to an unreachable destination
    Invalid,  ///< no path (no mesh near either end)
};

/// A path as the corners an agent would walk through, start and end included.
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;

    /// Sum of the corner-to-corner lengths.
    float Length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += glm::distance(corners[i - 1], corners[i]);
        return total;
    }
    void Clear() {
        corners.clear();
        status = NavPathStatus::Invalid;
    }
};

} // namespace engine
