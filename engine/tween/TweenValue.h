/*
 * Converts each tweenable type to and from the four floats a tween slot stores. Pack writes a
 * value into a vec4, with unused components set to zero, and Lerp rebuilds the typed value from
 * two packed ones at eased progress. kRotation is true for quaternions alone, matching the
 * runner's flag for values that cannot loop incrementally.
 */
#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// How a tweenable value travels through the runner's four-float slots.
template <class T> struct TweenValue;

template <> struct TweenValue<float> {
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    // Progress is not clamped, so an overshooting ease runs past the end: 0 to 10 at e = 1.1 gives
    // 11.
    static float Lerp(const glm::vec4& a, const glm::vec4& b, float e) { return a.x + (b.x - a.x) * e; }
    static constexpr bool kRotation = false;
};

template <> struct TweenValue<glm::vec2> {
    static glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
    static glm::vec2 Lerp(const glm::vec4& a, const glm::vec4& b, float e) {
        return glm::vec2(a) + (glm::vec2(b) - glm::vec2(a)) * e;
    }
    static constexpr bool kRotation = false;
};

template <> struct TweenValue<glm::vec3> {
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
    static glm::vec3 Lerp(const glm::vec4& a, const glm::vec4& b, float e) {
        return glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * e;
    }
    static constexpr bool kRotation = false;
};

template <> struct TweenValue<glm::vec4> {
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float e) { return a + (b - a) * e; }
    static constexpr bool kRotation = false;
};

template <> struct TweenValue<Color> {
    static glm::vec4 Pack(const Color& c) { return c.ToVec4(); }
    static Color Lerp(const glm::vec4& a, const glm::vec4& b, float e) { return Color::FromVec4(a + (b - a) * e); }
    static constexpr bool kRotation = false;
};

/// Quaternions take the shortest arc (slerp); Back/Elastic overshoot extrapolates along it.
template <> struct TweenValue<glm::quat> {
    // Stored as x, y, z, w although the glm::quat constructor takes w first; Pack and Unpack must
    // keep the same order.
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
    static glm::quat Lerp(const glm::vec4& a, const glm::vec4& b, float e) {
        return glm::normalize(glm::slerp(Unpack(a), Unpack(b), e));
    }
    static constexpr bool kRotation = true;
};

// TweenValue is only declared for other types, so they fail this constraint instead of breaking
// inside a template body.
template <class T>
concept Tweenable = requires(const glm::vec4& v) {
    TweenValue<T>::Lerp(v, v, 0.0f);
};

} // namespace engine
