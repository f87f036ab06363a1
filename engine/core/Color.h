/*
 * Defines a plain value type of four floats, stored as given without range checks, with
 * conversions to glm vectors and hex text.
 */
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Linear RGBA colour, components 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    /// "#RRGGBB" or "#RRGGBBAA"; none when malformed.
    static std::optional<Color> FromHex(std::string_view hex);
    /// "#RRGGBBAA".
    std::string ToHex() const;
    static Color Lerp(const Color& a, const Color& b, float t);

    // Compares the floats exactly, so colours that differ by a rounding error are unequal.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Differs from Black() only in its zero alpha.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
