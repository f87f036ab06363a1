/*
 * Builds a random zigzag of offsets around the origin once, then reads it back by interpolating
 * between neighbouring points. All randomness is spent in the constructor, so Offset gives the
 * same answer for the same progress. The number and order of random draws affect whatever else
 * uses the shared generator afterwards.
 */
#include "engine/tween/ShakePath.h"

#include "engine/core/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

glm::vec3 AnyPerpendicular(const glm::vec3& d) {
    // The cross product of nearly parallel vectors is close to zero and cannot be normalised, so a
    // steep direction is paired with the x axis instead.
    glm::vec3 other = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, other));
}

} // namespace

ShakePath::ShakePath(float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
                     bool planar) {
    // At least one shake is made even for zero or negative input. Vibrato 10 over 0.5 seconds
    // gives 5 shakes, so 7 points with the origin at both ends.
    const int shakes = std::max(1, int(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    glm::vec3 dir;
    if (planar) {
        float a = Random::Range(0.0f, 360.0f);
        dir = {std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0.0f};
    } else {
        dir = Random::OnUnitSphere();
    }
    points_.reserve(shakes + 2);
    points_.push_back(glm::vec3(0.0f));
    for (int k = 0; k < shakes; ++k) {
        if (k > 0) {
            // Swing back past the centre, off by a random turn.
            float turn = glm::radians(Random::Range(-randomness, randomness));
            // Planar turns use the z axis, which keeps the direction in the xy plane. Otherwise a
            // perpendicular is spun around the direction, so the swing can veer to any side.
            glm::vec3 axis =
                planar ? glm::vec3(0, 0, 1)
                       : glm::angleAxis(glm::radians(Random::Range(0.0f, 360.0f)), dir) * AnyPerpendicular(dir);
            dir = glm::normalize(glm::angleAxis(turn, axis) * -dir);
        }
        // Fading scales only the stored point, not dir, so later turns are unaffected. Five shakes
        // get 1, 0.8, 0.6, 0.4 and 0.2.
        float fade = fadeOut ? 1.0f - float(k) / float(shakes) : 1.0f;
        points_.push_back(dir * strength * fade);
    }
    points_.push_back(glm::vec3(0.0f));
}

glm::vec3 ShakePath::Offset(float e) const {
    // A default-constructed path has no points and gives no offset.
    if (points_.size() < 2) return glm::vec3(0.0f);
    const float segments = float(points_.size() - 1);
    const float at = std::clamp(e, 0.0f, 1.0f) * segments;
    // The cap keeps k + 1 valid at e = 1, where f becomes 1 and the last point is returned. With 7
    // points, e = 0.25 gives at = 1.5, halfway between points 1 and 2.
    const std::size_t k = std::min(std::size_t(at), points_.size() - 2);
    const float f = at - float(k);
    return points_[k] + (points_[k + 1] - points_[k]) * f;
}

} // namespace engine
