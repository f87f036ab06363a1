/*
 * Turns a playback time into a pose written over the one the caller supplies. Sample wraps or
 * clamps the time, overwrites the channels that have keys, then hands the pose to the generators.
 * Channels without keys keep what was there, so the span must be filled beforehand.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ProceduralMotion.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

PartPose PartPose::Lerp(const PartPose& a, const PartPose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t), glm::mix(a.scale, b.scale, t)};
}

namespace {

// Needs at least one key; Sample checks for empty lists first. With keys 0 at 0 s and 10 at 2 s, t
// = 1 gives 5, and times outside the keys hold the end values.
glm::vec3 SampleKeys(const std::vector<Vec3Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Vec3Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

} // namespace

float AnimationClip::LocalTime(double time) const {
    const double len = CycleLength();
    if (loop) {
        double t = std::fmod(time, len);
        // fmod keeps the sign, so -0.25 s in a 1 s cycle becomes 0.75.
        if (t < 0.0) t += len;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

void AnimationClip::Sample(double time, std::span<PartPose> pose) const {
    const float t = LocalTime(time);
    for (const PartTrack& track : tracks) {
        if (track.partIndex < 0 || static_cast<std::size_t>(track.partIndex) >= pose.size()) continue;
        PartPose& p = pose[track.partIndex];
        if (!track.position.empty()) p.position = SampleKeys(track.position, t);
        if (!track.rotation.empty()) p.rotation = Transform::EulerToQuat(SampleKeys(track.rotation, t));
        if (!track.scale.empty()) p.scale = SampleKeys(track.scale, t);
    }
    const float phase = t / CycleLength();
    for (const auto& motion : motions)
        if (motion) motion->Apply(phase, pose);
}

} // namespace engine
