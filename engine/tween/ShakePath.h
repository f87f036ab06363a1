#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// Offsets of a position shake, drawn once when the shake starts: each waypoint points
/// roughly away from the previous one, turned by up to `randomness` degrees; the path ends
/// back at the origin. Uses the game's seeded Random.
class ShakePath {
public:
    ShakePath() = default;
    /// `vibrato` waypoints per second; `planar` keeps offsets in the xy plane (UI).
    ShakePath(float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut, bool planar);

    /// Offset at progress `e` in [0, 1]; zero at both ends.
    glm::vec3 Offset(float e) const;
    const std::vector<glm::vec3>& Points() const { return points_; }

private:
    std::vector<glm::vec3> points_;
};

} // namespace engine
