#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ProceduralMotion;

/// Local pose of one animated part.
struct PartPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static PartPose Lerp(const PartPose& a, const PartPose& b, float t);
};

/// A named event raised when playback crosses `time` (clip seconds).
struct AnimationEventMarker {
    std::string name;
    float time = 0.0f;
};

struct Vec3Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// Keyframes of one part, found by its path below the animator's object ("" = the object).
/// Rotation keys are Euler degrees, interpolated as angles so a key may spin past 180.
struct PartTrack {
    std::string part;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> rotation;
    std::vector<Vec3Key> scale;
    int partIndex = -1; ///< slot in the controller's part table, set when the controller is prepared
};

/// A piece of motion: keyframed part tracks, procedural generators layered on top, and events.
class AnimationClip {
public:
    std::string name;
    /// Seconds of one cycle; generators run one cycle of their own per clip cycle.
    float duration = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEventMarker> events;
    std::vector<PartTrack> tracks;
    std::vector<std::shared_ptr<ProceduralMotion>> motions;

    /// Clip seconds to sample at `time` seconds of playback (wraps or clamps).
    float LocalTime(double time) const;
    /// Writes the clip's pose at playback `time` over `pose` (which holds the rest pose).
    void Sample(double time, std::span<PartPose> pose) const;
    /// Events whose times lie in (from, to] of playback time (and at `from` too when `includeFrom`),
    /// in playback order, across loop cycles.
    template <class F> void ForEachEventBetween(double from, double to, bool includeFrom, F&& f) const;

    /// Duration used for timing: an empty clip still takes a second per cycle.
    float CycleLength() const { return duration > 1e-4f ? duration : 1.0f; }
};

template <class F> void AnimationClip::ForEachEventBetween(double from, double to, bool includeFrom, F&& f) const {
    if (events.empty() || to < from) return;
    const double len = CycleLength();
    long long first = 0, last = 0;
    if (loop) {
        first = static_cast<long long>(std::floor(from / len));
        last = static_cast<long long>(std::floor(to / len));
        // A frame spanning thousands of cycles would only flood listeners.
        if (last - first > 64) first = last - 64;
    }
    for (long long k = first; k <= last; ++k) {
        for (const auto& e : events) {
            double t = static_cast<double>(k) * len + e.time;
            bool after = includeFrom ? t >= from : t > from;
            if (after && t <= to) f(e);
        }
    }
}

} // namespace engine
